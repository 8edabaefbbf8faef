/*
 * Wires the game together and starts it. ComposeGame registers templates, scenes and the
 * project-wide install, while StartGame picks the first scene and, for a chosen level, runs the
 * level's context itself. Nearly all the wiring is deferred: the install functions and scene
 * callbacks are only handed over here, and run when a project or scene context is built.
 * ComposeGame must come before StartGame, because it registers the scenes that are started and
 * clears the project installers, which would drop the level override StartGame adds.
 */
#include <app/GameComposition.h>

#include <app/installers/ProjectInstaller.h>
#include <app/installers/SceneInstallers.h>
#include <app/installers/UiPrefabInstallers.h>

#include "AtEndOfFrame.h"
#include "LevelTrialPlayerData.h"

#include <content/audio/ProceduralSoundLibrary.h>
#include <content/icon/IconScene.h>
#include <content/level/LevelContent.h>
#include <content/scenes/GameScenes.h>
#include <content/screens/ScreenTemplates.h>
#include <content/simpleui-demo/SimpleUiDemoScene.h>

#include <ecs/game/audio/EGameSound.h>
#include <ecs/game/audio/GameSoundInstaller.h>
#include <ecs/game/systems/EcsInstaller.h>
#include <screens/common/ISceneLoadingManager.h>
#include <screens/common/PlayerData.h>
#include <screens/settings/SettingsInstaller.h>

#include <simpleui/SimpleUiInstaller.h>

#include <rimoutils/AudioInstaller.h>
#include <rimoutils/IRimoAudioSources.h>
#include <rimoutils/Injection/BindingHelpers.h>

#include <ecs/Components.h>
#include <screens/signals/GameSignals.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/di/ProjectContext.h>
#include <engine/di/SceneContext.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

#include <memory>
#include <vector>

namespace doorzone {
namespace {

using engine::di::DiContainer;
using engine::di::ProjectContext;
using engine::di::SceneContext;
using SimpleUi::EWindowLayer;

// Logs, once, the frame by which every entity of the started level has its scene object.
void ReportLevelSpawned(engine::core::Engine& engine, int level) {
    // The callback's result decides whether it runs again: false asks for another look at the end
    // of the next frame, true ends the checks. It captures the level alone and looks the context
    // up each time, so a scene left in the meantime ends the checks without a log line.
    AtEachEndOfFrameUntil(engine, [level] {
        SceneContext* context = SceneContext::Find(content::kGameContext);
        if (context == nullptr || !context->IsRunning()) {
            return true;
        }
        auto& world = context->Container().Resolve<engine::ecs::World>();
        // Add events for PrefabComponent that are still present mean some entities wait for their
        // scene objects, so the counts below would be too early.
        if (world.GetComponentsCount<EventAddComponent<PrefabComponent>>() > 0) {
            return false;
        }
        // Levels count from 0 in code and from 1 in the log: level 0 is reported as "Level 1".
        engine::core::Log().info(
            "[StartGame] Level {} spawned by frame {}: {} entities, {} linked to scene objects", level + 1,
            engine::core::Time::frameCount(), world.GetEntitiesCount(),
            world.GetComponentsCount<LinkComponent>());
        return true;
    });
}

// Runs `install` and moves every root object it created into the scene that survives scene changes.
void KeepingCreatedObjects(DiContainer& container, void (*install)(DiContainer&)) {
    // New objects are found by comparing the roots of all loaded scenes before and after the
    // install. With two roots before and three after, only the third is moved; a child object is
    // not looked at, as it follows its root. `install` is a plain function pointer, so a lambda
    // passed here cannot capture anything.
    auto& scenes = engine::core::Engine::Current().scenes();
    std::vector<engine::core::Ref<engine::core::GameObject>> before;
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        for (auto* root : scenes.GetSceneAt(i).GetRootGameObjects()) {
            before.emplace_back(*root);
        }
    }
    install(container);
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        for (auto* root : scenes.GetSceneAt(i).GetRootGameObjects()) {
            const bool existed = std::any_of(before.begin(), before.end(),
                                             [root](const auto& ref) { return ref.Get() == root; });
            if (!existed) {
                engine::core::DontDestroyOnLoad(*root);
            }
        }
    }
}

void InstallProject(DiContainer& container) {
    ProjectInstaller().InstallInto(container);
    SignalInstaller().InstallInto(container);
    SimpleUi::SimpleUiInstaller::Install(container, EWindowLayer::Project);
    ProjectUiPrefabInstaller().InstallInto(container);

    // One library serves twice: it makes the audio base and is bound below as the clip loader.
    // Both must use the same instance, so that the clips made ahead are the ones the audio service
    // asks for.
    auto sounds = std::make_shared<ProceduralSoundLibrary>();
    ProjectPrefabsInstaller prefabs;
    prefabs.prefabBase = std::make_shared<PrefabsBase>(content::MakeLevelPrefabs());
    prefabs.audioBase = std::make_shared<RimoUtils::AudioBase>(sounds->MakeAudioBase());
    prefabs.fxBase = std::make_shared<RimoUtils::FxBase>(std::vector<RimoUtils::FxBase::Fx>{});
    prefabs.commonParamsBase = std::make_shared<CommonParamsBase>();
    prefabs.gameConfig = std::make_shared<GameConfig>();
    prefabs.InstallInto(container);

    // The sounds are synthesised, so they are the clip source of the audio service. They are made ahead
    // on a thread of their own once the first frame is on screen, so as not to compete with drawing it.
    container.Bind<RimoUtils::IAudioClipLoader>().FromInstance(sounds);
    // The weak pointer keeps this pending callback from extending the library's life: if its
    // owners are gone before the frame ends, lock() gives null and nothing is made.
    AtEndOfFrame(engine::core::Engine::Current(), [library = std::weak_ptr<ProceduralSoundLibrary>(sounds)] {
        if (auto alive = library.lock()) {
            alive->MakeInBackground();
        }
    });
    // The holder is moved to the surviving scene by hand; the wrapper covers further root objects
    // the audio installer may create, which would otherwise go with the scene that is current
    // during the install.
    KeepingCreatedObjects(container, [](DiContainer& c) {
        auto& holder = engine::core::GameObject::Create("[PROJECT INSTALLERS]");
        engine::core::DontDestroyOnLoad(holder);
        auto& audio = holder.AddComponent<RimoUtils::AudioInstaller>();
        audio.InstallInto(c);
    });
}

void LocalWindows(DiContainer& container) {
    SimpleUi::SimpleUiInstaller::Install(container, EWindowLayer::Local);
}

// Builds the callbacks without running them. Each gets the context of its scene and adds that
// scene's installers, with LocalWindows in all three for the window layer that belongs to a scene,
// not to the project.
content::SceneComposition Scenes() {
    content::SceneComposition scenes;
    scenes.splash = [](SceneContext& context) {
        context.AddInstaller(std::make_unique<SplashInstaller>());
        context.AddInstaller(std::make_unique<SplashUiPrefabInstaller>());
        context.AddInstaller(&LocalWindows);
    };
    scenes.menu = [](SceneContext& context) {
        context.AddInstaller(std::make_unique<MenuInstaller>());
        context.AddInstaller(std::make_unique<MenuUiPrefabInstaller>());
        context.AddInstaller(&LocalWindows);
        context.AddInstaller([](DiContainer& c) {
            InstallSettingsWindow(c);
            InstallSceneSound(c, GameClips::kMenuMusic);
        });
    };
    scenes.game = [](SceneContext& context, const content::GameSceneObjects& objects) {
        context.AddInstaller(std::make_unique<GameInstaller>());
        context.AddInstaller(std::make_unique<GameUiPrefabInstaller>());
        // Unlike the installers handed over as unique_ptr, this one is a component, owned by the
        // context's object and added by reference. Its scene points and settings are filled in
        // before it is added, so they are there when it installs.
        auto& entities = context.gameObject().AddComponent<EcsInstaller>();
        entities._getPointFromScene = objects.points;
        entities._playerConfigSettings = objects.settings;
        context.AddInstaller(entities);
        context.AddInstaller(&LocalWindows);
        context.AddInstaller(&InstallGameSounds);
        context.AddInstaller([](DiContainer& c) {
            InstallSettingsWindow(c);
            InstallSceneSound(c, GameClips::kLevelMusic);
        });
    };
    return scenes;
}

}  // namespace

void ComposeGame(engine::core::Engine& engine) {
    auto& templates = engine.templates();
    ScreenTemplates::Register(templates);
    // The level's meshes are built after the first frame, while the splash shows.
    AtEndOfFrame(engine, content::RegisterLevelTemplates(templates));
    RimoUtils::RimoAudioSources::RegisterTemplate(templates);
    content::RegisterGameScenes(engine.scenes(), Scenes());
    RegisterSimpleUiDemoScene(engine.scenes());
    content::RegisterIconScene(engine.scenes());
    // Clearing first keeps a repeated composition from installing the project twice.
    ProjectContext::ClearInstallers();
    ProjectContext::RegisterInstall(&InstallProject);
}

bool StartGame(engine::core::Engine& engine, const CompositionOptions& options) {
    if (!options.level) {
        return engine.Start(content::kSplashScene);
    }
    const int level = *options.level;
    // Wraps the stored player data instead of replacing it, so it relies on the binding
    // InstallProject makes and is registered after it. The wrapper keeps a reference to `stored`,
    // which must outlive it. With level 4, a save whose Level is still 4 stays in memory; one with
    // Level 5 goes to the store, as do later saves.
    ProjectContext::RegisterInstall([level](DiContainer& container) {
        RimoUtils::RebindValue<IPlayerDataService>(container, [level](IPlayerDataService* stored) {
            return std::make_shared<LevelTrialPlayerData>(*stored, level);
        });
    });
    // The level at once, without the splash, the menu and the fades of a scene switch: the project context
    // is built as the level's context runs, and the level spawns in the first frame.
    if (!engine.Start(content::kGameScene)) {
        return false;
    }
    // A started scene is not enough here: without its context there is nothing to run, so the
    // start counts as failed.
    SceneContext* context = SceneContext::Find(content::kGameContext);
    if (context == nullptr) {
        engine::core::Log().error("[StartGame] The level scene has no context named {}",
                                  content::kGameContext);
        return false;
    }
    context->Run();
    // Fired after Run, so that whatever the context subscribes while running is already listening.
    ProjectContext::Instance().Container().Resolve<engine::di::SignalBus>().Fire(SignalGameInit{});
    ReportLevelSpawned(engine, level);
    return true;
}

}  // namespace doorzone

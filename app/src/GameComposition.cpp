#include <app/GameComposition.h>

#include <app/installers/ProjectInstaller.h>
#include <app/installers/SceneInstallers.h>
#include <app/installers/UiPrefabInstallers.h>

#include "LevelTrialPlayerData.h"

#include <content/audio/ProceduralSoundLibrary.h>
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

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/di/ProjectContext.h>
#include <engine/di/SceneContext.h>

#include <memory>
#include <vector>

namespace doorzone {
namespace {

using engine::di::DiContainer;
using engine::di::ProjectContext;
using engine::di::SceneContext;
using SimpleUi::EWindowLayer;

// Runs `install` and moves every root object it created into the scene that survives scene changes.
void KeepingCreatedObjects(DiContainer& container, void (*install)(DiContainer&)) {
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

template <class TInstaller>
void Run(DiContainer& container, TInstaller& installer) {
    installer.SetContainer(container);
    installer.InstallBindings();
}

void InstallProject(DiContainer& container) {
    ProjectInstaller project;
    Run(container, project);
    SignalInstaller signals;
    Run(container, signals);
    SimpleUi::SimpleUiInstaller::Install(container, EWindowLayer::Project);
    ProjectUiPrefabInstaller ui;
    Run(container, ui);

    auto sounds = std::make_shared<ProceduralSoundLibrary>();
    ProjectPrefabsInstaller prefabs;
    prefabs.prefabBase = std::make_shared<PrefabsBase>(content::MakeLevelPrefabs());
    prefabs.audioBase = std::make_shared<RimoUtils::AudioBase>(sounds->MakeAudioBase());
    prefabs.fxBase = std::make_shared<RimoUtils::FxBase>(std::vector<RimoUtils::FxBase::Fx>{});
    prefabs.commonParamsBase = std::make_shared<CommonParamsBase>();
    prefabs.gameConfig = std::make_shared<GameConfig>();
    Run(container, prefabs);

    // The sounds are synthesised, so they are the clip source of the audio service.
    container.Bind<RimoUtils::IAudioClipLoader>().FromInstance(sounds);
    KeepingCreatedObjects(container, [](DiContainer& c) {
        auto& holder = engine::core::GameObject::Create("[PROJECT INSTALLERS]");
        engine::core::DontDestroyOnLoad(holder);
        auto& audio = holder.AddComponent<RimoUtils::AudioInstaller>();
        Run(c, audio);
    });
}

void LocalWindows(DiContainer& container) {
    SimpleUi::SimpleUiInstaller::Install(container, EWindowLayer::Local);
}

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
    content::RegisterLevelTemplates(templates);
    RimoUtils::RimoAudioSources::RegisterTemplate(templates);
    content::RegisterGameScenes(engine.scenes(), Scenes());
    RegisterSimpleUiDemoScene(engine.scenes());
    ProjectContext::ClearInstallers();
    ProjectContext::RegisterInstall(&InstallProject);
}

bool StartGame(engine::core::Engine& engine, const CompositionOptions& options) {
    if (!options.level) {
        return engine.Start(content::kSplashScene);
    }
    // The loading scene has no context, so nothing runs until the level's chain starts.
    if (!engine.Start(content::kLoadingScene)) {
        return false;
    }
    const int level = *options.level;
    ProjectContext::RegisterInstall([level](DiContainer& container) {
        RimoUtils::RebindValue<IPlayerDataService>(container, [level](IPlayerDataService* stored) {
            return std::make_shared<LevelTrialPlayerData>(*stored, level);
        });
    });
    ProjectContext::Instance().Container().Resolve<ISceneLoadingManager>().LoadScene(EScene::Game);
    return true;
}

}  // namespace doorzone

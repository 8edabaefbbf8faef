#pragma once

#include <content/level/GameplayTuning.h>
#include <content/level/LevelContent.h>
#include <ecs/Components.h>
#include <ecs/EcsBindings.h>
#include <ecs/EcsExtensions.h>
#include <ecs/UidGenerator.h>
#include <ecs/game/level/CleanUpSystem.h>
#include <ecs/game/level/GameInitializeSystem.h>
#include <ecs/game/level/GetPointFromScene.h>
#include <ecs/game/level/InstantiateSystem.h>
#include <ecs/game/level/IsAvailableSetViewSystem.h>
#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/level/PositionRotationTranslateSystem.h>
#include <ecs/game/level/SpawnService.h>
#include <ecs/game/services/VibrationService.h>
#include <ecs/game/systems/EcsInstaller.h>
#include <persistence/CommonPlayerDataService.h>
#include <persistence/DaoEmpty.h>
#include <persistence/GameStateService.h>
#include <persistence/PlayerSettingsService.h>
#include <screens/signals/GameSignals.h>

#include <simpleui/EWindowLayer.h>
#include <simpleui/WindowSignals.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/di/DiContainer.h>
#include <engine/di/SceneContext.h>
#include <engine/ecs/World.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/platform/Platform.h>
#include <engine/tween/TweenManager.h>

#include <test_support/HeadlessEngine.h>
#include <test_support/TempFolder.h>

#include "RideServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace doorzone::test {

// The game scene of one level on a headless engine, as the game builds it: the level's templates and scene
// objects, and a scene context over in-memory player data and snapshot. Either the level's systems alone
// (they build, spawn and pin it) or a ride: the whole schedule with the services a level needs, the first
// level's hint handler, recorders of what gameplay publishes and a platform for the vibrator; input reaches
// the world as the touch pad raises it. The level is generated (or restored) on construction; frame 1
// spawns it.
class LevelScene {
  public:
    struct Options {
        std::int32_t level = 0;
        std::uint32_t seed = 7;
        std::vector<SaveState> snapshot;
        // Runs in the scene builder after the scene objects exist (to change anchors or settings).
        std::function<void(content::GameSceneObjects&)> adjust;
        bool ride = false;
        // The fixed frame time of the headless engine.
        double frameTime = 1.0 / 60.0;
    };
    static Options Ride(std::int32_t level, std::uint32_t seed = 7, double frameTime = 1.0 / 60.0) {
        Options options;
        options.level = level;
        options.seed = seed;
        options.ride = true;
        options.frameTime = frameTime;
        return options;
    }

    explicit LevelScene(Options options)
        : engine(Seeded(options.seed, options.frameTime)), physics(engine), tweens(engine) {
        if (options.ride) {
            platform.emplace(engine,
                             engine::platform::PlatformOptions{dataDir.emplace().str(), true, "prefs.json"});
        }
        UidGenerator::Clear();
        GameplayTuning::Apply();
        playerSettings.Initialize();
        playerData.GetData().Level = options.level;
        if (!options.snapshot.empty()) {
            stateDao.Save(GameState{options.snapshot});
        }
        gameState.Initialize();
        // Built now, as the game builds them after the splash's first frame, long before a level spawns.
        content::RegisterLevelTemplates(engine.templates())();
        engine.scenes().RegisterScene(
            "Game", [this, adjust = options.adjust, ride = options.ride](engine::core::Scene& scene) {
                objects = content::BuildGameSceneObjects(scene);
                if (adjust) {
                    adjust(objects);
                }
                auto& contextObject = engine::core::GameObject::Create("[GAME CONTEXT]");
                EcsInstaller* schedule = nullptr;
                if (ride) {
                    schedule = &contextObject.AddComponent<EcsInstaller>();
                    schedule->_getPointFromScene = objects.points;
                    schedule->_playerConfigSettings = objects.settings;
                }
                context = &contextObject.AddComponent<engine::di::SceneContext>();
                context->SetAutoRun(false);
                if (schedule != nullptr) {
                    context->AddInstaller([this](engine::di::DiContainer& c) {
                        InstallRideServices(c, playerData, gameState, playerSettings);
                    });
                    context->AddInstaller(*schedule);
                } else {
                    context->AddInstaller([this](engine::di::DiContainer& c) { InstallLevelSystems(c); });
                }
            });
        if (!engine.Start("Game")) {
            throw std::runtime_error("the game scene did not start");
        }
        // The level is generated here, before the first frame spawns it.
        context->Run();
        if (options.ride) {
            Subscribe();
        }
    }

    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    void Frames(int n = 1) { test::Frames(engine, n); }
    static std::int64_t Frame() { return engine::core::Time::frameCount(); }

    engine::di::DiContainer& Container() { return context->Container(); }
    engine::ecs::World& World() { return Container().Resolve<engine::ecs::World>(); }

    // Entities that carry T, in the world's filter order.
    template <class... T>
    std::vector<engine::ecs::Entity> With() {
        std::vector<engine::ecs::Entity> found;
        auto filter = World().GetFilter<engine::ecs::Inc<T...>>();
        for (const uint32_t i : filter) {
            found.push_back(filter.GetEntity(i));
        }
        return found;
    }

    engine::ecs::Entity Player() { return EcsExtensions::GetEntity<PlayerComponent>(World()); }
    float Speed() { return World().GetOrAdd<PlayerComponent>(Player()).speed; }
    glm::vec3 PlayerPosition() {
        return World().GetOrAdd<LinkComponent>(Player()).View->Transform().position();
    }

    // The start button: Play, and on the first level the hints begin.
    void Start() {
        EcsExtensions::SetStage(World(), EGameStage::Play);
        if (playerData.GetData().Level == 0) {
            playerData.GetData().isEducationStarted = true;
        }
    }
    void Press() { World().GetOrAdd<PointerDownComponent>(World().NewEntity()); }
    void Swipe(bool right) { World().GetOrAdd<SwipeComponent>(World().NewEntity()).Value.Direction = right; }

    // Vibrations asked for on a ride.
    std::int64_t Vibrations() { return platform->vibrator().requestCount(); }

    engine::core::Engine engine;
    engine::physics::PhysicsWorld physics;
    engine::tween::TweenManager tweens;
    std::optional<TempFolder> dataDir;
    std::optional<engine::platform::Platform> platform;
    DaoEmpty<PlayerSettings> settingsDao;
    PlayerSettingsService playerSettings{settingsDao};
    DaoEmpty<CommonPlayerData> playerDao;
    CommonPlayerDataService playerData{playerDao};
    DaoEmpty<GameState> stateDao;
    GameStateService gameState{stateDao};
    content::GameSceneObjects objects;
    engine::di::SceneContext* context = nullptr;

    // What a ride published.
    std::vector<std::int32_t> speeds;
    std::vector<std::int32_t> money;
    std::vector<EEducationType> hints;
    // Window requests with the frame they came in.
    struct WindowRequest {
        std::string name;
        std::int64_t frame;
    };
    std::vector<WindowRequest> windows;

  private:
    // The level's part of the game scene's installer: anchors and settings, the template catalogue, the
    // spawn service, the world, the level's systems in schedule order and the bootstrap.
    void InstallLevelSystems(engine::di::DiContainer& c) {
        c.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(playerData);
        c.Bind<IGameStateService<GameState>>().FromInstance(gameState);
        c.BindInstance(*objects.points);
        c.BindInstance(*objects.settings);
        c.Bind<IPrefabsBase>().FromInstance(std::make_shared<PrefabsBase>(content::MakeLevelPrefabs()));
        c.BindInterfacesTo<SpawnService>().AsSingle();
        EcsBindings::BindWorld(c);
        EcsBindings::BindSystems<IsAvailableSetViewSystem, GameInitializeSystem, InstantiateSystem,
                                 PositionRotationTranslateSystem, CleanUpSystem>(c);
        EcsBindings::BindBootstrap(c);
    }

    void Subscribe() {
        auto& bus = Container().Resolve<engine::di::SignalBus>();
        bus.Subscribe<SignalSpeed>([this](const SignalSpeed& s) { speeds.push_back(s.Speed); });
        bus.Subscribe<SignalUpdateMoney>([this](const SignalUpdateMoney& s) { money.push_back(s.Value); });
        // The hint handler of the HUD: the hints pause and resume the ride.
        bus.Subscribe<SignalEducation>([this](const SignalEducation& s) {
            hints.push_back(s.Value);
            const bool show = s.Value == EEducationType::Side || s.Value == EEducationType::Tap;
            EcsExtensions::SetStage(World(), show ? EGameStage::Pause : EGameStage::Play);
        });
        bus.SubscribeId<SimpleUi::SignalOpenWindow>(SimpleUi::EWindowLayer::Local,
                                                    [this](const SimpleUi::SignalOpenWindow& s) {
                                                        windows.push_back({s.Name.value_or("?"), Frame()});
                                                    });
    }
};

}  // namespace doorzone::test

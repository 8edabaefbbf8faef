/*
 * Drives one level of the game without a window, so that a test can step frames, inject input and
 * read back what gameplay published. Construction does all the setup: it resets the static state,
 * seeds the player data, builds the scene, runs the scene context and then attaches the recorders.
 * After that a test alternates input calls with Frames(), and the recorders fill up as signals
 * arrive during those steps. The player queries go through the world held by the context's
 * container, so they need a level that has already been spawned.
 */
#pragma once

#include <content/level/GameplayTuning.h>
#include <content/level/LevelContent.h>
#include <ecs/Components.h>
#include <ecs/EcsExtensions.h>
#include <ecs/UidGenerator.h>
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

#include <test_support/TempFolder.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace doorzone::test {

// The whole game scene on a headless engine: the level's templates and scene objects, and a scene context
// holding the services the level needs, the entity installer with the full schedule, the first level's hint
// handler and recorders of what gameplay publishes. Input reaches the world as the touch pad raises it.
class LevelPlay {
  public:
    // `frameTime` is the fixed frame time of the headless engine.
    explicit LevelPlay(std::int32_t level, std::uint32_t seed = 7, double frameTime = 1.0 / 60.0)
        : _engine(Config(seed, frameTime)),
          _platform(_engine, engine::platform::PlatformOptions{_dataDir.str(), true, "prefs.json"}) {
        // The generator is static and outlives this object, so it is cleared first to keep ids
        // from depending on levels built earlier in the same process.
        UidGenerator::Clear();
        GameplayTuning::Apply();
        playerSettings.Initialize();
        // The level number has to be in place before the context runs, since the services bound
        // there include this player data.
        playerData.GetData().Level = level;
        gameState.Initialize();
        content::RegisterLevelTemplates(_engine.templates());
        _engine.scenes().RegisterScene("Game", [this](engine::core::Scene& scene) {
            objects = content::BuildGameSceneObjects(scene);
            auto& contextObject = engine::core::GameObject::Create("[GAME CONTEXT]");
            auto& installer = contextObject.AddComponent<EcsInstaller>();
            installer._getPointFromScene = objects.points;
            installer._playerConfigSettings = objects.settings;
            _context = &contextObject.AddComponent<engine::di::SceneContext>();
            // With automatic running off, the installers wait for the explicit Run() below, which
            // comes after the start has been checked.
            _context->SetAutoRun(false);
            _context->AddInstaller([this](engine::di::DiContainer& c) { InstallServices(c); });
            _context->AddInstaller(installer);
        });
        if (!_engine.Start("Game")) {
            throw std::runtime_error("the game scene did not start");
        }
        // The signal bus can be resolved only once the installers have run, so subscribing comes
        // second; a signal raised during Run() is therefore not recorded.
        _context->Run();
        Subscribe();
    }

    // The scene builder, installer and signal handlers capture this, and the engine's helpers are
    // built on this object's engine, so a copy would still be tied to the first object.
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            _engine.Step();
        }
    }
    static std::int64_t Frame() { return engine::core::Time::frameCount(); }

    engine::di::DiContainer& Container() { return _context->Container(); }
    engine::ecs::World& World() { return Container().Resolve<engine::ecs::World>(); }
    engine::ecs::Entity Player() { return EcsExtensions::GetEntity<PlayerComponent>(World()); }
    float Speed() { return World().GetOrAdd<PlayerComponent>(Player()).speed; }
    // Reads through the view of the player's link, so step at least one frame first to have the
    // player spawned.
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
    // Each call puts the event on a new entity, and the world's systems get to see it only when
    // the next frame is stepped.
    void Press() { World().GetOrAdd<PointerDownComponent>(World().NewEntity()); }
    void Swipe(bool right) { World().GetOrAdd<SwipeComponent>(World().NewEntity()).Value.Direction = right; }

    std::int64_t Vibrations() { return _platform.vibrator().requestCount(); }

    DaoEmpty<PlayerSettings> settingsStore;
    PlayerSettingsService playerSettings{settingsStore};
    DaoEmpty<CommonPlayerData> playerStore;
    CommonPlayerDataService playerData{playerStore};
    DaoEmpty<GameState> stateStore;
    GameStateService gameState{stateStore};
    content::GameSceneObjects objects;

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
    static engine::core::EngineConfig Config(std::uint32_t seed, double frameTime) {
        engine::core::EngineConfig config;
        // Game time advances by the configured amount per step, whatever the real time taken: at
        // the default 1/60, Frames(60) plays one second.
        config.fixedStep = true;
        config.seed = seed;
        config.fixedDeltaTime = frameTime;
        return config;
    }
    void InstallServices(engine::di::DiContainer& c) {
        c.InstallSignalBus();
        c.DeclareSignal<SignalSpeed>();
        c.DeclareSignal<SignalUpdateMoney>();
        c.DeclareSignal<SignalEducation>();
        // Declared under the Local layer's id, which has to match the id used when subscribing to
        // it.
        c.DeclareSignal<SimpleUi::SignalOpenWindow>(SimpleUi::EWindowLayer::Local);
        c.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(playerData);
        c.Bind<IGameStateService<GameState>>().FromInstance(gameState);
        c.Bind<IPlayerSettingsService>().FromInstance(playerSettings);
        c.Bind<VibrationService>().AsSingle();
        c.Bind<IPrefabsBase>().FromInstance(std::make_shared<PrefabsBase>(content::MakeLevelPrefabs()));
        c.BindInterfacesTo<SpawnService>().AsSingle();
    }

    void Subscribe() {
        auto& bus = _context->Container().Resolve<engine::di::SignalBus>();
        bus.Subscribe<SignalSpeed>([this](const SignalSpeed& s) { speeds.push_back(s.Speed); });
        bus.Subscribe<SignalUpdateMoney>([this](const SignalUpdateMoney& s) { money.push_back(s.Value); });
        // The hint handler of the HUD: the hints pause and resume the ride.
        bus.Subscribe<SignalEducation>([this](const SignalEducation& s) {
            hints.push_back(s.Value);
            // Side and Tap pause the ride, and any other value sets the stage back to Play. After
            // a Tap, stepping more frames keeps the stage paused until something sets it again.
            const bool show = s.Value == EEducationType::Side || s.Value == EEducationType::Tap;
            EcsExtensions::SetStage(World(), show ? EGameStage::Pause : EGameStage::Play);
        });
        bus.SubscribeId<SimpleUi::SignalOpenWindow>(SimpleUi::EWindowLayer::Local,
                                                    [this](const SimpleUi::SignalOpenWindow& s) {
                                                        // A request without a name is kept as "?", so it
                                                        // still counts as a window.
                                                        windows.push_back({s.Name.value_or("?"), Frame()});
                                                    });
    }

    // Declaration order matters here: physics, tweens and platform are built from the engine, and
    // the platform also takes the folder's path. Destruction runs in reverse, so the platform goes
    // before the folder and the engine goes last of these, while the stores, services and
    // recorders declared above outlive them all.
    engine::core::Engine _engine;
    engine::physics::PhysicsWorld _physics{_engine};
    engine::tween::TweenManager _tweens{_engine};
    test::TempFolder _dataDir;
    engine::platform::Platform _platform;
    engine::di::SceneContext* _context = nullptr;
};

}  // namespace doorzone::test

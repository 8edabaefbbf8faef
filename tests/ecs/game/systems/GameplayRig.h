/*
 * Sets up a small playable level without a window and lets a test drive it frame by frame. The
 * constructor builds the scene, binds signals, services and systems, fills the world with a stage
 * and a player entity, then starts the container and hooks its Tick into the engine's frame. A
 * test calls Start() to leave the pause, raises input or events through the helpers and advances
 * with Frames(). Results are read from the recorded signal values, the views or the world. The
 * destructor disposes of the container while the engine and the scene still exist.
 */
#pragma once

#include <ecs/Components.h>
#include <ecs/EcsBindings.h>
#include <ecs/EcsExtensions.h>
#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/services/VibrationService.h>
#include <ecs/game/systems/AddMoneySystem.h>
#include <ecs/game/systems/CrushSystem.h>
#include <ecs/game/systems/EducationSystem.h>
#include <ecs/game/systems/FinishSystem.h>
#include <ecs/game/systems/GamePauseSystem.h>
#include <ecs/game/systems/GameStageSystem.h>
#include <ecs/game/systems/GameTimerSystem.h>
#include <ecs/game/systems/HitSystem.h>
#include <ecs/game/systems/MoveForwardSystem.h>
#include <ecs/game/systems/MoveScooterSystem.h>
#include <ecs/game/systems/MoveSideSystem.h>
#include <ecs/game/systems/RampSystem.h>
#include <ecs/game/systems/SpeedUpSystem.h>
#include <ecs/game/systems/SpringboardSystem.h>
#include <ecs/game/systems/StartGameSystem.h>
#include <ecs/game/systems/ZebraSystem.h>
#include <ecs/game/views/CarView.h>
#include <ecs/game/views/DoorView.h>
#include <ecs/game/views/HitDetector.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>
#include <ecs/game/views/ScooterView.h>
#include <ecs/game/views/ZebraCrossingView.h>
#include <ecs/game/views/xView.h>
#include <persistence/CommonPlayerDataService.h>
#include <persistence/DaoEmpty.h>
#include <persistence/PlayerSettingsService.h>
#include <screens/signals/GameSignals.h>

#include <simpleui/EWindowLayer.h>
#include <simpleui/WindowSignals.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/di/DiContainer.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CharacterController.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/platform/Platform.h>
#include <engine/render/Camera.h>
#include <engine/tween/TweenManager.h>

#include <test_support/HeadlessEngine.h>
#include <test_support/TempFolder.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace doorzone::test {

// A hand-built stretch of road with the gameplay systems in schedule order on a headless engine: a floor,
// a rider with the parts its view drives, and helpers that raise input and trigger events on the world the
// way the touch pad and the scene's triggers do. Records what gameplay publishes.
class GameplayRig {
  public:
    // `install` adds bindings of its own before the systems are created.
    explicit GameplayRig(std::int32_t level = 1,
                         const std::function<void(engine::di::DiContainer&)>& install = {})
        : _platform(_engine, engine::platform::PlatformOptions{_dataDir.str(), true, "prefs.json"}) {
        playerSettings.Initialize();
        // Written before the container starts, so a system reading the level in its Init would see
        // this value.
        playerData.GetData().Level = level;

        auto& floor = engine::core::GameObject::Create("floor");
        // With the box centred on its object, the top face is at y = -0.5 + 0.5 = 0, and the road
        // runs from z = 500 - 600 = -100 to z = 1100.
        floor.transform().SetPosition({0.0f, -0.5f, 500.0f});
        floor.AddComponent<engine::physics::BoxCollider>().SetSize({40.0f, 1.0f, 1200.0f});

        settings = &engine::core::GameObject::Create("[SETTINGS]").AddComponent<PlayerConfigSettings>();
        // Needs the settings made just above, as it reads the bicycle's side offset from them.
        BuildPlayer();

        // The bus has to be installed before signals are declared on it, and each signal is
        // declared before it is subscribed to below.
        container.InstallSignalBus();
        container.DeclareSignal<SignalSpeed>();
        container.DeclareSignal<SignalUpdateMoney>();
        container.DeclareSignal<SignalEducation>();
        // Declared under the Local layer as its id, so the subscription below has to name the same
        // id.
        container.DeclareSignal<SimpleUi::SignalOpenWindow>(SimpleUi::EWindowLayer::Local);
        container.BindInstance(*settings);
        // These services are members of the rig, declared ahead of the container and therefore
        // destroyed after it.
        container.Bind<IPlayerSettingsService>().FromInstance(playerSettings);
        container.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(playerData);
        container.Bind<VibrationService>().AsSingle();
        EcsBindings::BindWorld(container);
        // The order of this list is the order in which the systems run within a tick.
        EcsBindings::BindSystems<GameTimerSystem, MoveForwardSystem, EducationSystem, MoveSideSystem,
                                 SpeedUpSystem, AddMoneySystem, CrushSystem, HitSystem, RampSystem,
                                 SpringboardSystem, MoveScooterSystem, ZebraSystem, FinishSystem,
                                 GamePauseSystem, StartGameSystem, GameStageSystem>(container);
        EcsBindings::BindBootstrap(container);
        // An empty function is skipped, since calling one throws. It comes after the rig's own
        // bindings and before container.Start().
        if (install) {
            install(container);
        }

        auto& bus = container.Resolve<engine::di::SignalBus>();
        // Subscribed before the start, so that signals fired while systems initialise are recorded
        // too.
        bus.Subscribe<SignalSpeed>([this](const SignalSpeed& s) { speeds.push_back(s.Speed); });
        bus.Subscribe<SignalUpdateMoney>([this](const SignalUpdateMoney& s) { money.push_back(s.Value); });
        bus.Subscribe<SignalEducation>([this](const SignalEducation& s) { hints.push_back(s.Value); });
        // A window signal without a name is recorded as "?", which keeps the number of openings
        // right.
        bus.SubscribeId<SimpleUi::SignalOpenWindow>(
            SimpleUi::EWindowLayer::Local,
            [this](const SimpleUi::SignalOpenWindow& s) { windows.push_back(s.Name.value_or("?")); });

        // The world is resolved ahead of the start so that the stage and player entities exist
        // before any system's Init.
        world = &container.Resolve<engine::ecs::World>();
        stage = world->NewEntity();
        // The level begins paused; Start() asks for Play.
        world->GetOrAdd<GameStageComponent>(stage).Value = EGameStage::Pause;
        player = world->NewEntity();
        world->GetOrAdd<PlayerComponent>(player).speed = 10.0f;
        world->GetOrAdd<MoneyComponent>(player);
        // Copied from the view, so the component and the transform agree on the starting point (0,
        // 1, 0).
        world->GetOrAdd<PositionComponent>(player).Value = playerView->transform().position();
        world->GetOrAdd<RotationComponent>(player);
        Link(player, *playerView);

        container.Start();
        // Hooked in after the start, so no tick comes before the systems' Init. The lambda keeps
        // the rig's address.
        _engine.AddFrameHook(engine::core::FrameStage::Tick, [this] { container.Tick(); });
    }

    // Disposes in the body, before any member is destroyed, so systems can still reach the world,
    // the views and the recording vectors.
    ~GameplayRig() { container.Dispose(); }

    // The signal handlers and the frame hook hold this object's address, which a copy would not
    // update. Deleting the copies also leaves the class without a move.
    GameplayRig(const GameplayRig&) = delete;
    GameplayRig& operator=(const GameplayRig&) = delete;

    // Runs `n` engine frames (physics, the systems in the Tick stage, tweens).
    void Frames(int n = 1) { test::Frames(_engine, n); }

    // What the start button and the hint handler do: a stage request on the game-stage entity.
    void RequestStage(EGameStage value) { EcsExtensions::SetStage(*world, value); }
    // The request is only a component on the stage entity until systems run, so one frame passes
    // before the test goes on.
    void Start() {
        RequestStage(EGameStage::Play);
        Frames();
    }

    // Input as the touch pad raises it: a fresh entity with one one-frame component.
    void Press() { world->GetOrAdd<PointerDownComponent>(world->NewEntity()); }
    // True means a swipe to the right. Each call makes its own entity, so two swipes before a
    // frame stay separate.
    void Swipe(bool right) { world->GetOrAdd<SwipeComponent>(world->NewEntity()).Value.Direction = right; }

    // GetOrAdd would create the component if it were missing; the constructor has added it, so
    // this only reads.
    float Speed() { return world->GetOrAdd<PlayerComponent>(player).speed; }
    // A position relative to the player's root, so it shows side movement of the bicycle within
    // the rider.
    float BicycleX() { return playerView->bicycle->localPosition().x; }
    std::int64_t Vibrations() { return _platform.vibrator().requestCount(); }
    std::optional<std::int64_t> LastVibration() { return _platform.vibrator().lastRequest(); }

    // Ties both ways: the component points at the view and the view learns its entity. The
    // component holds a raw pointer, so the view has to outlive its use there.
    template <class V>
    void Link(engine::ecs::Entity entity, V& view) {
        world->GetOrAdd<LinkComponent>(entity).View = &view;
        view.Link(entity);
    }

    // A parked car with its door, linked like spawning links one; returns the pick-up's entity.
    struct Car {
        // Plain pointers into the scene; the struct owns nothing and is good only while the car's
        // objects exist.
        CarView* view;
        engine::core::Transform* door;
        engine::ecs::Entity pickUp;
        engine::ecs::Entity doorEntity;
    };
    // The car itself gets no entity. The pick-up and the door get one each, so a test can raise an
    // event on either alone, as with AddCar(true, 7).doorEntity.
    Car AddCar(bool side, std::int32_t value) {
        auto& car = engine::core::GameObject::Create("car");
        auto& door = engine::core::GameObject::Create("door", &car.transform());
        auto& pickUpObject = engine::core::GameObject::Create("money", &car.transform());
        auto& carView = car.AddComponent<CarView>();
        // Assigned by hand, since the car is put together in code.
        carView.door = &door.transform();
        carView.side = side;
        auto& pickUpView = pickUpObject.AddComponent<MoneyView>();
        auto& doorView = door.AddComponent<DoorView>();
        const engine::ecs::Entity pickUp = world->NewEntity();
        world->GetOrAdd<InteractableComponent>(pickUp);
        world->GetOrAdd<MoneyComponent>(pickUp).Value = value;
        // Only the component is pointed at the view here; unlike Link(), the view isn't told its
        // entity. The door below is handled the same way.
        world->GetOrAdd<LinkComponent>(pickUp).View = &pickUpView;
        const engine::ecs::Entity doorEntity = world->NewEntity();
        world->GetOrAdd<InteractableComponent>(doorEntity);
        world->GetOrAdd<LinkComponent>(doorEntity).View = &doorView;
        return Car{&carView, &door.transform(), pickUp, doorEntity};
    }

    // A standing scooter at (x, z) facing +z, with its character controller.
    struct Scooter {
        ScooterView* view;
        engine::ecs::Entity entity;
    };
    Scooter AddScooter(float x, float z) {
        auto& object = engine::core::GameObject::Create("scooter");
        object.SetTag("Scooter");
        // The height of 1 matches the rider's starting height.
        object.transform().SetPosition({x, 1.0f, z});
        auto& view = object.AddComponent<ScooterView>();
        view.controller = &object.AddComponent<engine::physics::CharacterController>();
        const engine::ecs::Entity entity = world->NewEntity();
        world->GetOrAdd<ScooterComponent>(entity);
        // Repeats the transform's coordinates, so systems reading the component and code reading
        // the transform start from the same place.
        world->GetOrAdd<PositionComponent>(entity).Value = {x, 1.0f, z};
        Link(entity, view);
        return Scooter{&view, entity};
    }

    // A multiplier gate's interactable entity.
    engine::ecs::Entity AddGate(std::int32_t multiplier) {
        auto& row = engine::core::GameObject::Create("gates");
        // Placed beside the gate under a common parent and switched off, so a test can tell when
        // it has been lit.
        engine::core::GameObject::Create("firework", &row.transform()).SetActive(false);
        auto& gate = engine::core::GameObject::Create("gate", &row.transform());
        auto& view = gate.AddComponent<xView>();
        view.x = multiplier;
        const engine::ecs::Entity entity = world->NewEntity();
        world->GetOrAdd<InteractableComponent>(entity);
        world->GetOrAdd<FinishComponent>(entity);
        Link(entity, view);
        return entity;
    }

    // The event is added with GetOrAdd, so raising it twice on one entity before it is removed
    // leaves a single component.
    template <class Event>
    void Raise(engine::ecs::Entity on) {
        world->GetOrAdd<Event>(on);
    }

  private:
    // Builds the tree the view expects: Player holds bicycle and camera, bicycle holds lean, lean
    // holds ded and strolle, and strolle holds weels. Moving a parent carries its children, so
    // leaning takes ded and strolle along but leaves the camera alone.
    void BuildPlayer() {
        auto& root = engine::core::GameObject::Create("Player");
        root.transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto& bicycle = engine::core::GameObject::Create("bicycle", &root.transform());
        // The starting side comes from the settings, and BicycleX() reads this same local x.
        bicycle.transform().SetLocalPosition({settings->bicyclePosX, 0.0f, 0.0f});
        auto& lean = engine::core::GameObject::Create("lean", &bicycle.transform());
        auto& ded = engine::core::GameObject::Create("ded", &lean.transform());
        auto& strolle = engine::core::GameObject::Create("strolle", &lean.transform());
        auto& weels = engine::core::GameObject::Create("weels", &strolle.transform());
        auto& camera = engine::core::GameObject::Create("camera", &root.transform());
        // Local to the root at height 1, so the camera starts at (0, 9, -12) in the world, above
        // and behind the rider.
        camera.transform().SetLocalPosition({0.0f, 8.0f, -12.0f});
        camera.AddComponent<engine::render::Camera>();

        playerView = &root.AddComponent<PlayerView>();
        playerView->controller = &root.AddComponent<engine::physics::CharacterController>();
        // The parts are handed over by pointer once they all exist; strolle is passed as an
        // object, the others as transforms.
        playerView->bicycle = &bicycle.transform();
        playerView->lean = &lean.transform();
        playerView->ded = &ded.transform();
        playerView->weels = &weels.transform();
        playerView->strolle = &strolle;
        playerView->_hitDetector = &root.AddComponent<HitDetector>();
        cameraTransform = &camera.transform();
    }

    // Declared first because tweens, physics and the platform are built on it, and so destroyed
    // last. The fixed seed makes random choices repeat from run to run.
    engine::core::Engine _engine{Seeded(7u)};
    engine::tween::TweenManager _tweens{_engine};
    engine::physics::PhysicsWorld _physics{_engine};
    // Has to come before the platform, which is given this folder's path in the constructor, and
    // it outlasts the platform on the way out.
    test::TempFolder _dataDir;
    engine::platform::Platform _platform;

  public:
    // Each store is declared ahead of the service built on it.
    DaoEmpty<PlayerSettings> settingsStore;
    PlayerSettingsService playerSettings{settingsStore};
    DaoEmpty<CommonPlayerData> playerStore;
    CommonPlayerDataService playerData{playerStore};
    engine::di::DiContainer container{"[GAME CONTEXT]"};
    // These stay null until the constructor body fills them in; the scene objects and the
    // container own what they point to.
    PlayerConfigSettings* settings = nullptr;
    PlayerView* playerView = nullptr;
    engine::core::Transform* cameraTransform = nullptr;
    engine::ecs::World* world = nullptr;
    engine::ecs::Entity stage;
    engine::ecs::Entity player;

    // Filled by the signal handlers in the order of publishing. They are declared after the
    // container and destroyed before it, which is why the destructor disposes of it explicitly.
    std::vector<std::int32_t> speeds;
    std::vector<std::int32_t> money;
    std::vector<EEducationType> hints;
    std::vector<std::string> windows;
};

}  // namespace doorzone::test

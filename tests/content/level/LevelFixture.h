#pragma once

#include <content/level/LevelContent.h>
#include <ecs/Components.h>
#include <ecs/EcsBindings.h>
#include <ecs/UidGenerator.h>
#include <ecs/game/level/CleanUpSystem.h>
#include <ecs/game/level/GameInitializeSystem.h>
#include <ecs/game/level/GetPointFromScene.h>
#include <ecs/game/level/InstantiateSystem.h>
#include <ecs/game/level/IsAvailableSetViewSystem.h>
#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/level/PositionRotationTranslateSystem.h>
#include <ecs/game/level/SpawnService.h>
#include <persistence/CommonPlayerDataService.h>
#include <persistence/DaoEmpty.h>
#include <persistence/GameStateService.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/di/DiContainer.h>
#include <engine/di/SceneContext.h>
#include <engine/ecs/World.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/tween/TweenManager.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace doorzone::test {

// The level's part of the game scene's installer: anchors and settings, the template catalogue, the spawn
// service, the world, the level's systems in schedule order and the bootstrap.
inline void InstallLevelSystems(engine::di::DiContainer& container,
                                const content::GameSceneObjects& objects) {
    container.BindInstance(*objects.points);
    container.BindInstance(*objects.settings);
    container.Bind<IPrefabsBase>().FromInstance(std::make_shared<PrefabsBase>(content::MakeLevelPrefabs()));
    container.BindInterfacesTo<SpawnService>().AsSingle();
    EcsBindings::BindWorld(container);
    EcsBindings::BindSystems<IsAvailableSetViewSystem, GameInitializeSystem, InstantiateSystem,
                             PositionRotationTranslateSystem, CleanUpSystem>(container);
    EcsBindings::BindBootstrap(container);
}

inline engine::core::EngineConfig Seeded(std::uint32_t seed) {
    engine::core::EngineConfig config;
    config.seed = seed;
    return config;
}

// The game scene on a headless engine, as the game builds it: the level's templates and scene objects,
// and a scene context whose installer binds the level's systems over in-memory player data and snapshot.
// The level is generated (or restored) on construction; frame 1 spawns it.
class LevelScene {
  public:
    struct Options {
        std::int32_t level = 0;
        std::uint32_t seed = 7;
        std::vector<SaveState> snapshot;
        // Runs in the scene builder after the scene objects exist (to change anchors or settings).
        std::function<void(content::GameSceneObjects&)> adjust;
    };

    explicit LevelScene(Options options)
        : engine(Seeded(options.seed)),
          physics(engine),
          tweens(engine),
          playerData(playerDao),
          gameState(stateDao) {
        UidGenerator::Clear();
        playerData.GetData().Level = options.level;
        if (!options.snapshot.empty()) {
            stateDao.Save(GameState{options.snapshot});
        }
        gameState.Initialize();
        // Built now, as the game builds them after the splash's first frame, long before a level spawns.
        content::RegisterLevelTemplates(engine.templates())();
        engine.scenes().RegisterScene("Game", [this, adjust = options.adjust](engine::core::Scene& scene) {
            objects = content::BuildGameSceneObjects(scene);
            if (adjust) {
                adjust(objects);
            }
            auto& contextObject = engine::core::GameObject::Create("[GAME CONTEXT]");
            context = &contextObject.AddComponent<engine::di::SceneContext>();
            context->SetAutoRun(false);
            context->AddInstaller([this](engine::di::DiContainer& container) {
                container.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(playerData);
                container.Bind<IGameStateService<GameState>>().FromInstance(gameState);
                InstallLevelSystems(container, objects);
            });
        });
        if (!engine.Start("Game")) {
            throw std::runtime_error("the game scene did not start");
        }
        // The level is generated here, before the first frame spawns it.
        context->Run();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.Step();
        }
    }

    engine::ecs::World& World() { return context->Container().Resolve<engine::ecs::World>(); }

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

    engine::core::Engine engine;
    engine::physics::PhysicsWorld physics;
    engine::tween::TweenManager tweens;
    DaoEmpty<CommonPlayerData> playerDao;
    CommonPlayerDataService playerData;
    DaoEmpty<GameState> stateDao;
    GameStateService gameState;
    content::GameSceneObjects objects;
    engine::di::SceneContext* context = nullptr;
};

}  // namespace doorzone::test

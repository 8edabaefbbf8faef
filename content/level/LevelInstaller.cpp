/*
 * Fills the dependency container for a level: scene objects and prefab list first, then the spawn
 * service, the ECS world, its systems and the bootstrap.
 */
#include <content/level/LevelContent.h>

#include <ecs/EcsBindings.h>
#include <ecs/game/level/CleanUpSystem.h>
#include <ecs/game/level/GameInitializeSystem.h>
#include <ecs/game/level/GetPointFromScene.h>
#include <ecs/game/level/InstantiateSystem.h>
#include <ecs/game/level/IsAvailableSetViewSystem.h>
#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/level/PositionRotationTranslateSystem.h>
#include <ecs/game/level/SpawnService.h>

#include <engine/di/DiContainer.h>

#include <memory>

namespace doorzone::content {

void InstallLevelSystems(engine::di::DiContainer& container, const GameSceneObjects& objects) {
    // Both pointers are dereferenced here, so they must be set before this call.
    container.BindInstance(*objects.points);
    container.BindInstance(*objects.settings);
    // Bound under the interface, so consumers ask for IPrefabsBase and do not depend on the
    // concrete list.
    container.Bind<IPrefabsBase>().FromInstance(std::make_shared<PrefabsBase>(MakeLevelPrefabs()));
    container.BindInterfacesTo<SpawnService>().AsSingle();
    EcsBindings::BindWorld(container);
    EcsBindings::BindSystems<IsAvailableSetViewSystem, GameInitializeSystem, InstantiateSystem,
                             PositionRotationTranslateSystem, CleanUpSystem>(container);
    EcsBindings::BindBootstrap(container);
}

}  // namespace doorzone::content

/*
 * Commits a requested stage by copying ChangeStageComponent into GameStageComponent on the same
 * entity.
 */
#include <ecs/game/systems/GameStageSystem.h>

namespace doorzone {

void GameStageSystem::Execute(engine::ecs::Entity entity) {
    engine::ecs::World& world = GetWorld();
    world.GetOrAdd<GameStageComponent>(entity).Value = world.GetOrAdd<ChangeStageComponent>(entity).Value;
}

}  // namespace doorzone

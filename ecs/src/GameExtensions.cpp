/*
 * Builds the camera and game-stage entities, each with a fresh uid from the process-wide registry,
 * so the order of creation decides their numbers.
 */
#include <ecs/GameExtensions.h>

#include <ecs/UidGenerator.h>

#include <engine/core/Transform.h>

namespace doorzone {

engine::ecs::Entity GameExtensions::CreateCamera(engine::ecs::World& world) {
    const engine::ecs::Entity entity = world.NewEntity();
    world.GetOrAdd<UIdComponent>(entity).Value = UidGenerator::Next();
    world.GetOrAdd<PositionComponent>(entity).Value = glm::vec3(0.0f);
    world.GetOrAdd<RotationComponent>(entity).Value =
        engine::core::Transform::Euler(glm::vec3(47.0f, 0.0f, 0.0f));
    // Uid, position and rotation are already set when the tags are fired. The prefab name is
    // assigned through the returned reference, so after its firing.
    GetAndFire<CameraComponent>(entity);
    GetAndFire<PrefabComponent>(entity).Value = "MainCamera";
    return entity;
}

engine::ecs::Entity GameExtensions::CreateGameStage(engine::ecs::World& world) {
    const engine::ecs::Entity entity = world.NewEntity();
    world.GetOrAdd<UIdComponent>(entity).Value = UidGenerator::Next();
    world.GetOrAdd<GameStageComponent>(entity).Value = EGameStage::Pause;
    return entity;
}

}  // namespace doorzone

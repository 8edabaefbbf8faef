#include <persistence/SaveState.h>

#include <ecs/Components.h>

#include <engine/core/Transform.h>
#include <engine/ecs/World.h>

#include <cmath>
#include <numbers>

namespace doorzone {

namespace {

// The scene object of the player or a scooter once the ride has started: the level start drops their
// position and rotation components and the movement systems drive the object itself, so where it stands
// now is read from it. Null while the components pin it, or without a view.
const engine::core::Transform* MovedTransform(engine::ecs::World& world, engine::ecs::Entity entity) {
    if (!world.Has<PlayerComponent>(entity) && !world.Has<ScooterComponent>(entity)) {
        return nullptr;
    }
    if (!world.Has<LinkComponent>(entity)) {
        return nullptr;
    }
    const ILinkable* view = world.GetOrAdd<LinkComponent>(entity).View;
    return view != nullptr ? &view->Transform() : nullptr;
}

// A scooter's heading is a quarter turn but during its short turns, which a restored scooter does not
// resume: caught mid-turn it would ride on askew across the lanes, so it is written on the nearest one.
glm::quat QuarterTurnHeading(const engine::core::Transform& transform) {
    const glm::vec3 forward = transform.forward();
    const float yaw = std::atan2(forward.x, forward.z) * 180.0f / std::numbers::pi_v<float>;
    return engine::core::Transform::Euler({0.0f, 90.0f * std::round(yaw / 90.0f), 0.0f});
}

}  // namespace

void SaveState::WriteState(engine::ecs::Entity entity) {
    engine::ecs::World& world = *entity.GetWorld();
    const engine::core::Transform* moved = MovedTransform(world, entity);
    if (world.Has<TimerComponent>(entity)) {
        Timer = world.GetOrAdd<TimerComponent>(entity).Value;
    }
    if (world.Has<PositionComponent>(entity)) {
        Position = world.GetOrAdd<PositionComponent>(entity).Value;
    } else if (moved != nullptr) {
        Position = moved->position();
    }
    if (world.Has<PrefabComponent>(entity)) {
        Prefab = world.GetOrAdd<PrefabComponent>(entity).Value;
    }
    if (world.Has<RotationComponent>(entity)) {
        Rotation = world.GetOrAdd<RotationComponent>(entity).Value;
    } else if (moved != nullptr) {
        Rotation = world.Has<ScooterComponent>(entity) ? QuarterTurnHeading(*moved) : moved->rotation();
    }
    if (world.Has<UIdComponent>(entity)) {
        Uid = world.GetOrAdd<UIdComponent>(entity).Value;
    }
}

void SaveState::ReadState(engine::ecs::Entity entity) const {
    engine::ecs::World& world = *entity.GetWorld();
    // An empty field leaves the entity's own component as it is; nothing is removed.
    if (Timer) {
        world.GetOrAdd<TimerComponent>(entity).Value = *Timer;
    }
    if (Position) {
        world.GetOrAdd<PositionComponent>(entity).Value = *Position;
    }
    if (Rotation) {
        world.GetOrAdd<RotationComponent>(entity).Value = *Rotation;
    }
    if (Uid) {
        world.GetOrAdd<UIdComponent>(entity).Value = *Uid;
    }
    if (Prefab) {
        world.GetOrAdd<PrefabComponent>(entity).Value = *Prefab;
        // Added after the other components are restored, and only when a prefab was saved.
        world.GetOrAdd<EventAddComponent<PrefabComponent>>(entity);
    }
}

}  // namespace doorzone

/*
 * Copies a fixed set of components between an entity and optional fields. WriteState fills a field
 * only if the entity has that component, and ReadState applies only the filled fields.
 */
#include <persistence/SaveState.h>

#include <ecs/Components.h>

#include <engine/ecs/World.h>

namespace doorzone {

void SaveState::WriteState(engine::ecs::Entity entity) {
    engine::ecs::World& world = *entity.GetWorld();
    // Has comes first because GetOrAdd would otherwise attach a missing component to the entity
    // being saved.
    if (world.Has<TimerComponent>(entity)) {
        Timer = world.GetOrAdd<TimerComponent>(entity).Value;
    }
    if (world.Has<PositionComponent>(entity)) {
        Position = world.GetOrAdd<PositionComponent>(entity).Value;
    }
    if (world.Has<PrefabComponent>(entity)) {
        Prefab = world.GetOrAdd<PrefabComponent>(entity).Value;
    }
    if (world.Has<RotationComponent>(entity)) {
        Rotation = world.GetOrAdd<RotationComponent>(entity).Value;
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

#pragma once

#include <ecs/Components.h>

#include <engine/ecs/World.h>

namespace doorzone {

// Creation and marking operations of the game's entities.
class GameExtensions {
  public:
    // Get-or-add T, then make sure EventAddComponent<T> is present; returns T (fields kept when present).
    template <engine::ecs::Component T>
    static T& GetAndFire(engine::ecs::Entity entity) {
        entity.Get<T>();
        entity.Get<EventAddComponent<T>>();
        return entity.Get<T>();
    }

    // Removes T and marks the entity with EventRemoveComponent<T>; nothing when T is absent. The marker goes
    // on first, so an entity whose last component was T survives.
    template <engine::ecs::Component T>
    static void DelAndFire(engine::ecs::Entity entity) {
        if (entity.Has<T>()) {
            entity.Get<EventRemoveComponent<T>>();
            entity.Del<T>();
        }
    }

    // A camera entity: uid, position at the origin, rotation of 47 degrees about x, CameraComponent and the
    // "MainCamera" template, both announced.
    static engine::ecs::Entity CreateCamera(engine::ecs::World& world);

    // A game-stage entity with a uid, in Pause.
    static engine::ecs::Entity CreateGameStage(engine::ecs::World& world);
};

}  // namespace doorzone

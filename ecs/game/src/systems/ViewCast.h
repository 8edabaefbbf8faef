#pragma once

#include <ecs/Components.h>

#include <engine/ecs/World.h>

namespace doorzone {

// The linked view of `entity` as a V, or null when the entity has no view of that kind.
template <class V>
V* LinkedView(engine::ecs::World& world, engine::ecs::Entity entity) {
    return dynamic_cast<V*>(world.GetOrAdd<LinkComponent>(entity).View);
}

}  // namespace doorzone

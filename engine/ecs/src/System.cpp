/*
 * Binds a system to its world: Inject stores the world, then has each registered filter field
 * filled from it, and GetWorld throws until that has happened.
 */
#include <engine/ecs/System.h>

#include <engine/ecs/Assert.h>
#include <engine/ecs/World.h>

#include <stdexcept>

namespace engine::ecs {

World& System::GetWorld() const {
    ENGINE_ECS_ASSERT(_world != nullptr, "system used before its group initialised");
    if (_world == nullptr) {
        throw std::logic_error("[System] The world is set when the system group initialises");
    }
    return *_world;
}

void System::Inject(World& world) {
    _world = &world;
    for (const FilterField& field : _filterFields) {
        field.fill(field.filter, world);
    }
}

}  // namespace engine::ecs

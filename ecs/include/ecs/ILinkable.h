#pragma once

#include <engine/core/Transform.h>
#include <engine/ecs/Entity.h>

#include <cstdint>

namespace doorzone {

// A scene object that can be bound to an entity (its view).
class ILinkable {
  public:
    virtual ~ILinkable() = default;
    virtual std::int32_t Hash() const = 0;
    // The scene transform of the view's object.
    virtual engine::core::Transform& Transform() const = 0;
    // The engine's instance id of the view's scene object.
    virtual std::int32_t InstanceId() const = 0;
    // Binds the view to the entity.
    virtual void Link(engine::ecs::Entity entity) = 0;
};

}  // namespace doorzone

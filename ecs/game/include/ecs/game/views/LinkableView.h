#pragma once

#include <ecs/ILinkable.h>

#include <engine/core/Behaviour.h>
#include <engine/ecs/Entity.h>

#include <cstdint>

namespace doorzone {

// Base of every view: a behaviour on a scene object that knows the entity it shows.
class LinkableView : public engine::core::Behaviour, public ILinkable {
  public:
    // The entity it is bound to; the null entity until linked.
    engine::ecs::Entity Entity;

    // The hash of its transform (the transform's instance id).
    std::int32_t Hash() const override;
    engine::core::Transform& Transform() const override { return transform(); }
    std::int32_t InstanceId() const override;
    // Stores the entity; subclasses extend it and always store the entity first.
    void Link(engine::ecs::Entity entity) override { Entity = entity; }
    // Destroys its scene object (at the end of the frame).
    virtual void DestroyObject();
};

}  // namespace doorzone

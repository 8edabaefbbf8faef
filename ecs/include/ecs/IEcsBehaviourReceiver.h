#pragma once

#include <engine/ecs/Entity.h>

namespace doorzone {

// Animation-state behaviours that need to talk to an entity receive it here.
class IEcsBehaviourReceiver {
  public:
    virtual ~IEcsBehaviourReceiver() = default;
    virtual void SetEntity(engine::ecs::Entity entity) = 0;
};

}  // namespace doorzone

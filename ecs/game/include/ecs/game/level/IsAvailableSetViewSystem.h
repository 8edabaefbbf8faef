#pragma once

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

namespace doorzone {

// Forwards the addition (true) and removal (false) of IsAvailableComponent to the entity's listener.
class IsAvailableSetViewSystem : public ReactiveSystem<EventAddComponent<IsAvailableComponent>,
                                                       EventRemoveComponent<IsAvailableComponent>> {
  protected:
    void Execute(engine::ecs::Entity entity, bool added) override {
        // A copy: the listener may change the entity's components.
        const auto callback = entity.Get<IsAvailableListenerComponent>().Value;
        if (callback) {
            callback(added);
        }
    }
};

}  // namespace doorzone

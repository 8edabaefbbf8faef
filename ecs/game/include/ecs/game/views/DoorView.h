#pragma once

#include <ecs/game/views/InteractableView.h>

namespace doorzone {

// A car door. It reacts once: after reporting, it switches its own box collider off.
class DoorView : public InteractableView {
  public:
    void OnTriggerEnter(engine::physics::Collider& other) override;
};

}  // namespace doorzone

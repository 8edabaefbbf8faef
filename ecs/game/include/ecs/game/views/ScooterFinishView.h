#pragma once

#include <ecs/game/views/InteractableView.h>

namespace doorzone {

// Near the ramp: turns every scooter that reaches it across the road.
class ScooterFinishView : public InteractableView {
  public:
    // Reports, then turns an entering scooter by +90 degrees about its own up axis when it is at x > 0 and
    // by -90 otherwise, over 0.6 seconds.
    void OnTriggerEnter(engine::physics::Collider& other) override;
};

}  // namespace doorzone

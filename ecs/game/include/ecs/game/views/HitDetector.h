#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/GameObject.h>
#include <engine/physics/Receivers.h>

#include <functional>

namespace doorzone {

// On the player's object: turns the character controller's contacts with objects tagged "Scooter" into
// one call of OnHit each.
class HitDetector : public engine::core::Behaviour, public engine::physics::IControllerHitReceiver {
  public:
    // Empty until spawning sets it.
    std::function<void(engine::core::GameObject&)> OnHit;

    void OnControllerColliderHit(const engine::physics::ControllerColliderHit& hit) override;
};

}  // namespace doorzone

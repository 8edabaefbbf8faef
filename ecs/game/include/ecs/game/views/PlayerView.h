#pragma once

#include <ecs/game/views/HitDetector.h>
#include <ecs/game/views/LinkableView.h>

#include <engine/core/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/physics/CharacterController.h>

#include <functional>

namespace doorzone {

// The rider on the bicycle. The object's first child is `bicycle`, whose local x is the rider's side.
class PlayerView : public LinkableView {
  public:
    // The rider.
    engine::core::Transform* ded = nullptr;
    engine::physics::CharacterController* controller = nullptr;
    engine::core::Transform* bicycle = nullptr;
    // Under `bicycle`: turns the bicycle's body and the rider together into a side change.
    engine::core::Transform* lean = nullptr;
    engine::core::Transform* weels = nullptr;
    engine::core::Animator* animator = nullptr;
    // The bicycle's body, which rolls away or falls on its own.
    engine::core::GameObject* strolle = nullptr;
    std::function<void(const engine::physics::ControllerColliderHit&)> _onControllerColliderHit;
    HitDetector* _hitDetector = nullptr;

    // Sets the hit detector's callback.
    void SetHitAction(std::function<void(engine::core::GameObject&)> action);
    // Turns the wheels about their own x axis by frame time * speed * 40 degrees.
    void RotateWeels(float speed);
    // Stops the animator and the controller; the bicycle's body gets a rigid body and a box collider, and
    // so does the rider, thrown forward with some of the ride's momentum.
    void EnableRagdoll();
    // Fires the animator trigger "Win" and moves the rider to world x = 0 over 0.5 seconds.
    void EnableWinAnimation();
    // Moves the bicycle's body to local z = -4 over 1 second.
    void MoveOutStrolle();
};

}  // namespace doorzone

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

    // The crash's throw. Both keep a share of the ride's speed (counted up to kThrowTopSpeed), the rider
    // away from the cars: the bicycle's body falls on its side, the rider goes over the handlebars.
    struct Thrown {
        glm::vec3 boxCenter;
        glm::vec3 boxSize;
        // Pushed toward the middle of the road, up, and forward as this share of the ride's speed.
        float sideways;
        float up;
        float forwardShare;
        // Spin about x (forward roll) and z (toward the middle of the road), in radians a second.
        float roll;
        float tilt;
    };
    static constexpr float kThrowTopSpeed = 20.0f;
    static constexpr Thrown kBicycleThrow{
        {0.0f, 0.55f, 0.0f}, {0.3f, 1.1f, 1.7f}, 0.0f, 1.0f, 0.2f, 0.0f, -3.5f};
    static constexpr Thrown kRiderThrow{
        {0.0f, 0.35f, 0.0f}, {0.5f, 0.9f, 0.4f}, 1.5f, 4.5f, 0.4f, 6.0f, 1.5f};
    // Fires the animator trigger "Win" and moves the rider to world x = 0 over 0.5 seconds.
    void EnableWinAnimation();
    // Moves the bicycle's body to local z = -4 over 1 second.
    void MoveOutStrolle();
};

}  // namespace doorzone

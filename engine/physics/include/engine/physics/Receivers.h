#pragma once

#include <glm/vec3.hpp>

namespace engine::core {
class GameObject;
class Transform;
}  // namespace engine::core

namespace engine::physics {

class CharacterController;
class Collider;
class Rigidbody;

// Implemented by behaviours that want trigger contacts of colliders on their object. Delivered after the
// physics step, once per contact pair and step: Enter in the first step two colliders touch, Stay in each
// later one, Exit in the first step they no longer do. When a collider is disabled or destroyed, the other
// side gets Exit at once; the side that left gets none.
class ITriggerReceiver {
  public:
    virtual ~ITriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

// What a character controller touched during one Move.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    // Contact point and the surface normal there (pointing toward the controller), world space.
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // Direction and length of the Move that made the contact (zero for a touch found before moving).
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;

    core::GameObject& gameObject() const;
    core::Transform& transform() const;
    // The rigid body the touched collider moves with, or null.
    Rigidbody* rigidbody() const;
};

// Implemented by behaviours on a controller's object; called inside CharacterController::Move for every
// collider it touches, in the order of the contacts.
class IControllerHitReceiver {
  public:
    virtual ~IControllerHitReceiver() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

}  // namespace engine::physics

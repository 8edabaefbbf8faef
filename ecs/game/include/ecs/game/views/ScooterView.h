#pragma once

#include <ecs/game/views/InteractableView.h>

#include <engine/core/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/physics/CharacterController.h>

namespace doorzone {

// An oncoming scooter, carried by its own character controller (its object is tagged "Scooter").
class ScooterView : public InteractableView {
  public:
    engine::physics::CharacterController* controller = nullptr;
    engine::core::Animator* animator = nullptr;
    // The board, which falls on its own once knocked over.
    engine::core::GameObject* skate = nullptr;

    // Turns by -90 degrees about its own up axis when isRightSide, else +90, over 0.6 seconds.
    void RotateScooter(bool isRightSide);
    // Switches on every collider of the object and its active descendants, stops the animator and the
    // controller, and gives the board a rigid body with a box collider.
    void EnableRagdoll();
};

}  // namespace doorzone

/*
 * Turns the scooter smoothly by a quarter, or hands it over to physics after a crash.
 */
#include <ecs/game/views/ScooterView.h>

#include <engine/physics/BoxCollider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/tween/Tweens.h>

namespace doorzone {

void ScooterView::RotateScooter(bool isRightSide) {
    const float turn = isRightSide ? -90.0f : 90.0f;
    // The angle is added to the current rotation, so two completed right-side calls give -180
    // degrees in total.
    engine::tween::Rotate(transform(), {0.0f, turn, 0.0f}, 0.6f, engine::tween::RotateMode::LocalAxisAdd);
}

void ScooterView::EnableRagdoll() {
    for (auto* collider : gameObject().GetComponentsInChildren<engine::physics::Collider>()) {
        collider->SetEnabled(true);
    }
    // The animator and controller are stopped so that they no longer drive the parts that physics
    // is to move.
    if (animator != nullptr) {
        animator->SetEnabled(false);
    }
    if (controller != nullptr) {
        controller->SetEnabled(false);
    }
    if (skate != nullptr) {
        skate->AddComponent<engine::physics::Rigidbody>();
        skate->AddComponent<engine::physics::BoxCollider>();
    }
}

}  // namespace doorzone

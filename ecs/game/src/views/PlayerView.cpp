/*
 * Moves the visible parts of the player: wheel spin, the crash throw and the win poses. A part
 * whose pointer is null is skipped. EnableRagdoll takes the parts from the animator and controller
 * and gives them physics bodies, while FinishSystem calls EnableWinAnimation and MoveOutStrolle
 * together during the win scene.
 */
#include <ecs/game/views/PlayerView.h>

#include <engine/core/Time.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/tween/Tweens.h>

#include <algorithm>

namespace doorzone {

void PlayerView::SetHitAction(std::function<void(engine::core::GameObject&)> action) {
    // Without a hit detector the action is dropped.
    if (_hitDetector != nullptr) {
        _hitDetector->OnHit = std::move(action);
    }
}

void PlayerView::RotateWeels(float speed) {
    if (weels != nullptr) {
        // Scaled by frame time, so the spin does not depend on the frame rate: speed 5 in a 0.02 s
        // frame gives 0.02 * 5 * 40 = 4 degrees.
        weels->Rotate(glm::vec3(engine::core::Time::deltaTime() * speed * 40.0f, 0.0f, 0.0f),
                      engine::core::Space::Self);
    }
}

void PlayerView::EnableRagdoll() {
    // Read while the controller is still enabled, because the throw below is built from this
    // velocity.
    const glm::vec3 carried = controller != nullptr ? controller->velocity() : glm::vec3(0.0f);
    if (animator != nullptr) {
        animator->SetEnabled(false);
    }
    if (controller != nullptr) {
        controller->SetEnabled(false);
    }
    // Both keep a little of the ride's momentum, the rider away from the cars: the crash throws the rider
    // over the handlebars and the bicycle falls on its side.
    const float forward = std::min(glm::length(carried), kThrowTopSpeed);
    // Sign that points from the bicycle toward x = 0: at x 1.5 it is -1, at x -1.5 it is 1. A
    // centred or absent bicycle gives 1.
    const float towardMiddle = bicycle != nullptr && bicycle->position().x > 0.0f ? -1.0f : 1.0f;
    const auto toss = [forward, towardMiddle](engine::core::GameObject& part, const Thrown& thrown) {
        auto& body = part.AddComponent<engine::physics::Rigidbody>();
        auto& box = part.AddComponent<engine::physics::BoxCollider>();
        box.SetCenter(thrown.boxCenter);
        box.SetSize(thrown.boxSize);
        body.SetVelocity({towardMiddle * thrown.sideways, thrown.up, forward * thrown.forwardShare});
        body.SetAngularVelocity({thrown.roll, 0.0f, towardMiddle * thrown.tilt});
    };
    if (strolle != nullptr) {
        toss(*strolle, kBicycleThrow);
    }
    if (ded != nullptr) {
        toss(ded->gameObject(), kRiderThrow);
    }
}

void PlayerView::EnableWinAnimation() {
    if (animator != nullptr) {
        animator->SetTrigger("Win");
    }
    if (ded != nullptr) {
        engine::tween::MoveX(*ded, 0.0f, 0.5f);
    }
}

void PlayerView::MoveOutStrolle() {
    if (strolle != nullptr) {
        engine::tween::LocalMoveZ(strolle->transform(), -4.0f, 1.0f);
    }
}

}  // namespace doorzone

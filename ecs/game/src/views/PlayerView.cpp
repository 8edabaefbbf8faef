/*
 * Drives the player's visible parts: wheel spin while riding, a physics crash, and the tweens of a
 * win. Each part is optional, so a missing one skips its own step while the others still run.
 */
#include <ecs/game/views/PlayerView.h>

#include <engine/core/Time.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/tween/Tweens.h>

#include <algorithm>

namespace doorzone {

void PlayerView::SetHitAction(std::function<void(engine::core::GameObject&)> action) {
    // Without a hit detector the action is dropped, not kept for later.
    if (_hitDetector != nullptr) {
        _hitDetector->OnHit = std::move(action);
    }
}

void PlayerView::RotateWeels(float speed) {
    if (weels != nullptr) {
        // Scaling by frame time makes the spin independent of frame rate: speed 10 over 0.02 s
        // turns 8 degrees.
        weels->Rotate(glm::vec3(engine::core::Time::deltaTime() * speed * 40.0f, 0.0f, 0.0f),
                      engine::core::Space::Self);
    }
}

void PlayerView::EnableRagdoll() {
    // Read the velocity before the controller is disabled below, since the throw is computed from
    // it.
    const glm::vec3 carried = controller != nullptr ? controller->velocity() : glm::vec3(0.0f);
    if (animator != nullptr) {
        animator->SetEnabled(false);
    }
    if (controller != nullptr) {
        controller->SetEnabled(false);
    }
    // Both keep a little of the ride's momentum, the rider away from the cars: the crash throws the rider
    // over the handlebars and the bicycle falls on its side.
    const float forward = std::min(glm::length(carried), 20.0f);
    // Points along x towards 0: at x = 2 it is -1, at x = -2 or without a bicycle it is 1.
    const float towardMiddle = bicycle != nullptr && bicycle->position().x > 0.0f ? -1.0f : 1.0f;
    if (strolle != nullptr) {
        auto& body = strolle->AddComponent<engine::physics::Rigidbody>();
        auto& box = strolle->AddComponent<engine::physics::BoxCollider>();
        box.SetCenter({0.0f, 0.55f, 0.0f});
        box.SetSize({0.3f, 1.1f, 1.7f});
        // Speed in any direction becomes forward z motion, capped at 20: a ride at 10 gives 2 here
        // and 4 for the rider.
        body.SetVelocity({0.0f, 1.0f, forward * 0.2f});
        // The opposite sign to the rider's sideways push gives this part and the rider different
        // roll directions.
        body.SetAngularVelocity({0.0f, 0.0f, 3.5f * -towardMiddle});
    }
    if (ded != nullptr) {
        auto& body = ded->gameObject().AddComponent<engine::physics::Rigidbody>();
        auto& box = ded->gameObject().AddComponent<engine::physics::BoxCollider>();
        box.SetCenter({0.0f, 0.35f, 0.0f});
        box.SetSize({0.5f, 0.9f, 0.4f});
        body.SetVelocity({towardMiddle * 1.5f, 4.5f, forward * 0.4f});
        body.SetAngularVelocity({6.0f, 0.0f, towardMiddle * 1.5f});
    }
}

void PlayerView::EnableWinAnimation() {
    if (animator != nullptr) {
        animator->SetTrigger("Win");
    }
    if (ded != nullptr) {
        // Brings the rider to the middle, x = 0, in half a second.
        engine::tween::MoveX(*ded, 0.0f, 0.5f);
    }
}

void PlayerView::MoveOutStrolle() {
    if (strolle != nullptr) {
        engine::tween::LocalMoveZ(strolle->transform(), -4.0f, 1.0f);
    }
}

}  // namespace doorzone

#include <ecs/game/views/PlayerView.h>

#include <engine/core/Time.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/tween/Tweens.h>

namespace doorzone {

void PlayerView::SetHitAction(std::function<void(engine::core::GameObject&)> action) {
    if (_hitDetector != nullptr) {
        _hitDetector->OnHit = std::move(action);
    }
}

void PlayerView::RotateWeels(float speed) {
    if (weels != nullptr) {
        weels->Rotate(glm::vec3(engine::core::Time::deltaTime() * speed * 40.0f, 0.0f, 0.0f),
                      engine::core::Space::Self);
    }
}

void PlayerView::EnableRagdoll() {
    if (animator != nullptr) {
        animator->SetEnabled(false);
    }
    if (controller != nullptr) {
        controller->SetEnabled(false);
    }
    if (strolle != nullptr) {
        strolle->AddComponent<engine::physics::Rigidbody>();
        strolle->AddComponent<engine::physics::BoxCollider>();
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

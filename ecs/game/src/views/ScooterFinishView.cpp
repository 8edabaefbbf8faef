/*
 * Reports whatever enters through the base handler, then turns it only if it is a scooter.
 */
#include <ecs/game/views/ScooterFinishView.h>

#include <ecs/game/views/ScooterView.h>

#include <engine/physics/Collider.h>
#include <engine/tween/Tweens.h>

namespace doorzone {

void ScooterFinishView::OnTriggerEnter(engine::physics::Collider& other) {
    InteractableView::OnTriggerEnter(other);
    engine::core::GameObject& entering = other.gameObject();
    // The view must sit on the entering collider's own object; parents are not searched.
    if (entering.GetComponent<ScooterView>() == nullptr) {
        return;
    }
    // At x = 2 the turn is 90 degrees; at x = -2 or exactly 0 it is -90.
    const float turn = entering.transform().position().x > 0.0f ? 90.0f : -90.0f;
    engine::tween::Rotate(entering.transform(), {0.0f, turn, 0.0f}, 0.6f,
                          engine::tween::RotateMode::LocalAxisAdd);
}

}  // namespace doorzone

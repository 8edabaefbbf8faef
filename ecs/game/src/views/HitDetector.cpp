/*
 * Forwards character-controller hits to OnHit, but only for objects tagged Scooter and only while
 * a callback is set.
 */
#include <ecs/game/views/HitDetector.h>

namespace doorzone {

void HitDetector::OnControllerColliderHit(const engine::physics::ControllerColliderHit& hit) {
    engine::core::GameObject& touched = hit.gameObject();
    if (OnHit && touched.CompareTag("Scooter")) {
        OnHit(touched);
    }
}

}  // namespace doorzone

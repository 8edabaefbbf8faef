/*
 * Hands the object that entered the trigger to a callback, or does nothing while none is set.
 */
#include <ecs/game/views/InteractableView.h>

#include <engine/physics/Collider.h>

namespace doorzone {

void InteractableView::OnTriggerEnter(engine::physics::Collider& other) {
    if (_onTriggerEnter) {
        _onTriggerEnter(other.gameObject());
    }
}

}  // namespace doorzone

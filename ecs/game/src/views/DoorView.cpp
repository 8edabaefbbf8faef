/*
 * Passes the entry to the base handler first, then disables its own box collider so that box stops
 * triggering.
 */
#include <ecs/game/views/DoorView.h>

#include <engine/physics/BoxCollider.h>

namespace doorzone {

void DoorView::OnTriggerEnter(engine::physics::Collider& other) {
    InteractableView::OnTriggerEnter(other);
    if (auto* box = GetComponent<engine::physics::BoxCollider>()) {
        box->SetEnabled(false);
    }
}

}  // namespace doorzone

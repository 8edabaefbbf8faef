/*
 * Forwards selection reads and changes to the event system; without one, reads give null and
 * changes do nothing.
 */
#include <engine/ui/EventData.h>

#include <engine/ui/EventSystem.h>

namespace engine::ui {

core::GameObject* BaseEventData::selectedObject() const {
    return eventSystem_ != nullptr ? eventSystem_->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(core::GameObject* object) {
    if (eventSystem_ != nullptr) {
        eventSystem_->SetSelectedGameObject(object, this);
    }
}

}  // namespace engine::ui

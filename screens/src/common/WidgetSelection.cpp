/*
 * Moves or clears the event system's current selection; both functions do nothing when there is no
 * event system.
 */
#include <screens/common/WidgetSelection.h>

#include <engine/ui/EventSystem.h>
#include <engine/ui/Selectable.h>

namespace doorzone {

void SelectWidget(engine::ui::Selectable& widget) {
    auto* events = engine::ui::EventSystem::current();
    // An inactive widget is not selected, and the earlier selection stays.
    if (events == nullptr || !widget.IsActive()) {
        return;
    }
    if (events->currentSelectedGameObject() == &widget.gameObject()) {
        // Selected already: raise the handling again so its window records it.
        engine::ui::BaseEventData data(events);
        widget.OnSelect(data);
        return;
    }
    events->SetSelectedGameObject(&widget.gameObject());
}

void ClearSelection() {
    if (auto* events = engine::ui::EventSystem::current()) {
        // Passing null leaves no object selected.
        events->SetSelectedGameObject(nullptr);
    }
}

}  // namespace doorzone

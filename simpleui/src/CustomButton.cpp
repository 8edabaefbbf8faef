/*
 * Fires onClick for a left click or a submit while the button is active and interactable; a submit
 * also shows the pressed look for colors.fadeDuration, which Update counts down in unscaled time.
 */
#include <simpleui/CustomButton.h>

#include <engine/core/Time.h>
#include <engine/ui/EventData.h>

namespace SimpleUi {

void CustomButton::Press() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

void CustomButton::OnPointerClick(engine::ui::PointerEventData& eventData) {
    if (eventData.button != engine::ui::InputButton::Left) {
        return;
    }
    Press();
}

void CustomButton::OnSubmit(engine::ui::BaseEventData&) {
    Press();
    // Handlers of onClick may have disabled the button, so its state is checked again before the
    // flash starts.
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    DoStateTransition(engine::ui::SelectionState::Pressed, false);
    _flashLeft = colors.fadeDuration;
}

void CustomButton::Update() {
    if (_flashLeft < 0.0f) {
        return;
    }
    _flashLeft -= engine::core::Time::unscaledDeltaTime();
    if (_flashLeft <= 0.0f) {
        _flashLeft = -1.0f;
        DoStateTransition(currentSelectionState(), false);
    }
}

void CustomButton::OnDisable() {
    _flashLeft = -1.0f;
    CustomSelectable::OnDisable();
}

}  // namespace SimpleUi

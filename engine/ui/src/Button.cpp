/*
 * Raises onClick for left clicks and submits; a submit also flashes the pressed look, which Update
 * ends after the fade time.
 */
#include <engine/ui/Button.h>

#include <engine/core/Time.h>
#include <engine/ui/EventData.h>

namespace engine::ui {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // The onClick handlers may just have disabled the button, so its state is checked again before
    // the flash.
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    DoStateTransition(SelectionState::Pressed, false);
    flashLeft_ = colors.fadeDuration;
}

void Button::Update() {
    // Below zero means no flash is running.
    if (flashLeft_ < 0.0f) {
        return;
    }
    flashLeft_ -= core::Time::unscaledDeltaTime();
    if (flashLeft_ <= 0.0f) {
        flashLeft_ = -1.0f;
        DoStateTransition(currentSelectionState(), false);
    }
}

void Button::OnDisable() {
    flashLeft_ = -1.0f;
    Selectable::OnDisable();
}

}  // namespace engine::ui

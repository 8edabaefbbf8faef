/*
 * Keeps an on/off state in step with its check graphic, its listeners and an optional group.
 * Clicks and submits go through InternalToggle to Set, where the group may overrule a switch-off
 * before the graphic fades and listeners are told.
 */
#include <engine/ui/Toggle.h>

#include <engine/ui/EventData.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/ToggleGroup.h>

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) {
        return;
    }
    isOn_ = value;
    ToggleGroup* group = group_.Get();
    if (group != nullptr && group->isActiveAndEnabled() && IsActive()) {
        // Switching off the last toggle that is on, in a group without allowSwitchOff, turns it
        // straight back on.
        if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            isOn_ = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    PlayEffect(false);
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* check = graphic.Get()) {
        check->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    // The old group must let go before the link is replaced.
    if (ToggleGroup* old = group_.Get(); old != nullptr && old != group) {
        old->UnregisterToggle(*this);
    }
    group_ = group;
    if (group != nullptr && IsActive()) {
        group->RegisterToggle(*this);
        if (isOn_) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) {
        group->RegisterToggle(*this);
        // A toggle that comes back switched on has to reassert itself in the group.
        if (isOn_ && group->isActiveAndEnabled()) {
            group->NotifyToggleOn(*this);
        }
    }
    // Applied without a fade, so the graphic matches the state at once.
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) {
        // group_ is kept, so OnEnable can register again.
        group->UnregisterToggle(*this);
    }
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) {
        group->EnsureValidState();
    }
}

}  // namespace engine::ui

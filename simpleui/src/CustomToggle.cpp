/*
 * Keeps an on/off value, its check graphic and its group in step. Clicks, submits and SetIsOn all
 * end in Set, which informs the group, fades the graphic and raises onValueChanged. A toggle
 * registers with its group on enable, or when assigned to it while active, and unregisters on
 * disable or when given another group.
 */
#include <simpleui/CustomToggle.h>

#include <engine/ui/EventData.h>

#include <simpleui/CustomToggleGroup.h>

namespace SimpleUi {

void CustomToggle::SetIsOn(bool value) {
    Set(value, true);
}

void CustomToggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void CustomToggle::Set(bool value, bool notify) {
    if (m_IsOn == value) {
        return;
    }
    // Stored before the group is involved, so group code that reads this toggle sees the new
    // value, and a nested call with the same value returns at once.
    m_IsOn = value;
    CustomToggleGroup* group = m_Group.Get();
    if (group != nullptr && group->isActiveAndEnabled() && IsActive()) {
        // Turning off the last toggle that is on, in a group that forbids this, turns it on again;
        // with notify set, onValueChanged then reports true.
        if (m_IsOn || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
            m_IsOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    PlayEffect(false);
    if (notify) {
        onValueChanged.Invoke(m_IsOn);
    }
}

void CustomToggle::PlayEffect(bool instant) {
    if (engine::ui::Graphic* check = graphic.Get()) {
        check->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
    }
}

void CustomToggle::SetGroup(CustomToggleGroup* group) {
    if (CustomToggleGroup* old = m_Group.Get(); old != nullptr && old != group) {
        old->UnregisterToggle(*this);
    }
    m_Group = group;
    if (group != nullptr && IsActive()) {
        group->RegisterToggle(*this);
        if (m_IsOn && group->isActiveAndEnabled()) {
            group->NotifyToggleOn(*this);
        }
    }
}

void CustomToggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    SetIsOn(!m_IsOn);
}

void CustomToggle::OnPointerClick(engine::ui::PointerEventData& eventData) {
    if (eventData.button != engine::ui::InputButton::Left) {
        return;
    }
    InternalToggle();
}

void CustomToggle::OnSubmit(engine::ui::BaseEventData&) {
    InternalToggle();
}

void CustomToggle::OnEnable() {
    CustomSelectable::OnEnable();
    if (CustomToggleGroup* group = m_Group.Get()) {
        group->RegisterToggle(*this);
        if (m_IsOn && group->isActiveAndEnabled()) {
            group->NotifyToggleOn(*this);
        }
    }
    // No fade here: the graphic has to match the value as soon as the toggle appears.
    PlayEffect(true);
}

void CustomToggle::OnDisable() {
    if (CustomToggleGroup* group = m_Group.Get()) {
        group->UnregisterToggle(*this);
    }
    CustomSelectable::OnDisable();
}

void CustomToggle::OnDestroy() {
    if (CustomToggleGroup* group = m_Group.Get()) {
        group->EnsureValidState();
    }
}

}  // namespace SimpleUi

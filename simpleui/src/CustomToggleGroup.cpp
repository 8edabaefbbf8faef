#include <simpleui/CustomToggleGroup.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include <engine/core/GameObject.h>

#include <simpleui/CustomToggle.h>

namespace SimpleUi {

void CustomToggleGroup::NotifyToggleOn(CustomToggle& toggle, bool sendCallback) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end()) {
        throw std::invalid_argument("Toggle " + toggle.gameObject().name() + " is not part of ToggleGroup " +
                                    gameObject().name());
    }
    const std::vector<CustomToggle*> toggles = m_Toggles;
    for (CustomToggle* other : toggles) {
        if (other == &toggle) {
            continue;
        }
        if (sendCallback) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

void CustomToggleGroup::RegisterToggle(CustomToggle& toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end()) {
        m_Toggles.push_back(&toggle);
    }
}

void CustomToggleGroup::UnregisterToggle(CustomToggle& toggle) {
    std::erase(m_Toggles, &toggle);
}

bool CustomToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const CustomToggle* t) { return t->isOn(); });
}

std::vector<CustomToggle*> CustomToggleGroup::ActiveToggles() const {
    std::vector<CustomToggle*> on;
    std::copy_if(m_Toggles.begin(), m_Toggles.end(), std::back_inserter(on),
                 [](const CustomToggle* t) { return t->isOn(); });
    return on;
}

CustomToggle* CustomToggleGroup::GetFirstActiveToggle() const {
    const auto found =
        std::find_if(m_Toggles.begin(), m_Toggles.end(), [](const CustomToggle* t) { return t->isOn(); });
    return found != m_Toggles.end() ? *found : nullptr;
}

void CustomToggleGroup::EnsureValidState() {
    if (!m_AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) {
        m_Toggles.front()->SetIsOn(true);
    }
    const std::vector<CustomToggle*> on = ActiveToggles();
    if (on.size() > 1) {
        CustomToggle* first = GetFirstActiveToggle();
        for (CustomToggle* toggle : on) {
            if (toggle != first) {
                toggle->SetIsOn(false);
            }
        }
    }
}

void CustomToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool previous = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    const std::vector<CustomToggle*> toggles = m_Toggles;
    for (CustomToggle* toggle : toggles) {
        if (sendCallback) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    m_AllowSwitchOff = previous;
}

void CustomToggleGroup::Start() {
    EnsureValidState();
}

void CustomToggleGroup::OnEnable() {
    EnsureValidState();
}

void CustomToggleGroup::OnDestroy() {
    for (CustomToggle* toggle : m_Toggles) {
        toggle->m_Group.Reset();
    }
    m_Toggles.clear();
}

}  // namespace SimpleUi

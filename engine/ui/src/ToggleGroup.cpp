#include <engine/ui/ToggleGroup.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/ui/Toggle.h>

namespace engine::ui {

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        throw std::invalid_argument("Toggle " + toggle.gameObject().name() + " is not part of ToggleGroup " +
                                    gameObject().name());
    }
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* other : toggles) {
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

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        toggles_.push_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    std::copy_if(toggles_.begin(), toggles_.end(), std::back_inserter(on),
                 [](const Toggle* t) { return t->isOn(); });
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto found =
        std::find_if(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
    return found != toggles_.end() ? *found : nullptr;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
    }
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = GetFirstActiveToggle();
        for (Toggle* toggle : on) {
            if (toggle != first) {
                toggle->SetIsOn(false);
            }
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool previous = allowSwitchOff;
    allowSwitchOff = true;
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* toggle : toggles) {
        if (sendCallback) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = previous;
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    for (Toggle* toggle : toggles_) {
        toggle->group_.Reset();
    }
    toggles_.clear();
}

}  // namespace engine::ui

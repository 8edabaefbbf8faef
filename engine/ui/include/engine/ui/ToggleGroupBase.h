#pragma once

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <engine/core/Behaviour.h>
#include <engine/core/GameObject.h>

namespace engine::ui {

// Everything a toggle group does for one kind of toggle (which provides isOn, SetIsOn and
// SetIsOnWithoutNotify): keeps its enabled toggles exclusive, at most one on and exactly one unless
// switching off is allowed. The derived group keeps the switch-off flag and lets a toggle forget a destroyed
// group. Each group explicitly instantiates its base in its own source file and declares that
// instantiation extern in its header.
template <class ToggleType>
class ToggleGroupBase : public core::Behaviour {
  public:
    // Switches every other registered toggle off. Throws std::invalid_argument "Toggle {0} is not part of
    // ToggleGroup {1}" (object names) for a toggle that is not registered.
    void NotifyToggleOn(ToggleType& toggle, bool sendCallback = true);
    // Enabled toggles register themselves; registering twice is harmless.
    void RegisterToggle(ToggleType& toggle);
    void UnregisterToggle(ToggleType& toggle);
    // Without switching off allowed and none on, turns the first registered toggle on; with more than one
    // on, switches all but the first of them off.
    void EnsureValidState();
    bool AnyTogglesOn() const;
    // The toggles that are on, in order of registration.
    std::vector<ToggleType*> ActiveToggles() const;
    // The first toggle that is on, or null.
    ToggleType* GetFirstActiveToggle() const;
    // Turns every toggle off, switching off being allowed meanwhile.
    void SetAllTogglesOff(bool sendCallback = true);
    // The registered (enabled) toggles.
    const std::vector<ToggleType*>& toggles() const { return toggles_; }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    virtual bool SwitchOffAllowed() const = 0;
    virtual void SetSwitchOffAllowed(bool allowed) = 0;
    // Makes `toggle` forget this group, which is being destroyed.
    virtual void Detach(ToggleType& toggle) = 0;

  private:
    std::vector<ToggleType*> toggles_;
};

template <class ToggleType>
void ToggleGroupBase<ToggleType>::NotifyToggleOn(ToggleType& toggle, bool sendCallback) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        throw std::invalid_argument("Toggle " + toggle.gameObject().name() + " is not part of ToggleGroup " +
                                    gameObject().name());
    }
    const std::vector<ToggleType*> toggles = toggles_;
    for (ToggleType* other : toggles) {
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

template <class ToggleType>
void ToggleGroupBase<ToggleType>::RegisterToggle(ToggleType& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        toggles_.push_back(&toggle);
    }
}

template <class ToggleType>
void ToggleGroupBase<ToggleType>::UnregisterToggle(ToggleType& toggle) {
    std::erase(toggles_, &toggle);
}

template <class ToggleType>
bool ToggleGroupBase<ToggleType>::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const ToggleType* t) { return t->isOn(); });
}

template <class ToggleType>
std::vector<ToggleType*> ToggleGroupBase<ToggleType>::ActiveToggles() const {
    std::vector<ToggleType*> on;
    std::copy_if(toggles_.begin(), toggles_.end(), std::back_inserter(on),
                 [](const ToggleType* t) { return t->isOn(); });
    return on;
}

template <class ToggleType>
ToggleType* ToggleGroupBase<ToggleType>::GetFirstActiveToggle() const {
    const auto found =
        std::find_if(toggles_.begin(), toggles_.end(), [](const ToggleType* t) { return t->isOn(); });
    return found != toggles_.end() ? *found : nullptr;
}

template <class ToggleType>
void ToggleGroupBase<ToggleType>::EnsureValidState() {
    if (!SwitchOffAllowed() && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
    }
    const std::vector<ToggleType*> on = ActiveToggles();
    if (on.size() > 1) {
        ToggleType* first = GetFirstActiveToggle();
        for (ToggleType* toggle : on) {
            if (toggle != first) {
                toggle->SetIsOn(false);
            }
        }
    }
}

template <class ToggleType>
void ToggleGroupBase<ToggleType>::SetAllTogglesOff(bool sendCallback) {
    const bool previous = SwitchOffAllowed();
    SetSwitchOffAllowed(true);
    const std::vector<ToggleType*> toggles = toggles_;
    for (ToggleType* toggle : toggles) {
        if (sendCallback) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    SetSwitchOffAllowed(previous);
}

template <class ToggleType>
void ToggleGroupBase<ToggleType>::Start() {
    EnsureValidState();
}

template <class ToggleType>
void ToggleGroupBase<ToggleType>::OnEnable() {
    EnsureValidState();
}

template <class ToggleType>
void ToggleGroupBase<ToggleType>::OnDestroy() {
    for (ToggleType* toggle : toggles_) {
        Detach(*toggle);
    }
    toggles_.clear();
}

}  // namespace engine::ui

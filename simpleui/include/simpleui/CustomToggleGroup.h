#pragma once

#include <vector>

#include <engine/core/Behaviour.h>

namespace SimpleUi {

class CustomToggle;

// Makes its enabled toggles exclusive: at most one on, and exactly one unless switching off is allowed.
class CustomToggleGroup : public engine::core::Behaviour {
  public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }

    // Switches every other registered toggle off. Throws std::invalid_argument
    // "Toggle {0} is not part of ToggleGroup {1}" (object names) for a toggle that is not registered.
    void NotifyToggleOn(CustomToggle& toggle, bool sendCallback = true);
    // Enabled toggles register themselves; registering twice is harmless.
    void RegisterToggle(CustomToggle& toggle);
    void UnregisterToggle(CustomToggle& toggle);
    // Without switching off allowed and none on, turns the first registered toggle on; with more than one
    // on, switches all but the first of them off.
    void EnsureValidState();
    bool AnyTogglesOn() const;
    // The toggles that are on, in order of registration.
    std::vector<CustomToggle*> ActiveToggles() const;
    // The first toggle that is on, or null.
    CustomToggle* GetFirstActiveToggle() const;
    // Turns every toggle off, switching off being allowed meanwhile.
    void SetAllTogglesOff(bool sendCallback = true);
    // The registered (enabled) toggles.
    const std::vector<CustomToggle*>& toggles() const { return m_Toggles; }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool m_AllowSwitchOff = false;
    std::vector<CustomToggle*> m_Toggles;
};

}  // namespace SimpleUi

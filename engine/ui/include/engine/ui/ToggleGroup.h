#pragma once

#include <vector>

#include <engine/core/Behaviour.h>

namespace engine::ui {

class Toggle;

// Makes its enabled toggles exclusive: at most one on, exactly one unless `allowSwitchOff`.
class ToggleGroup : public core::Behaviour {
  public:
    bool allowSwitchOff = false;

    // Switches every other registered toggle off. Throws std::invalid_argument "Toggle {0} is not part of
    // ToggleGroup {1}" for a toggle that is not registered.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // Toggles register themselves while enabled.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Without switching off allowed and none on, turns the first on; with more than one on, keeps the first.
    void EnsureValidState();
    bool AnyTogglesOn() const;
    // The toggles that are on, in order of registration.
    std::vector<Toggle*> ActiveToggles() const;
    // The first toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui

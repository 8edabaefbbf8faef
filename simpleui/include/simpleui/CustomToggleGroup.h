#pragma once

#include <engine/ui/ToggleGroupBase.h>

namespace SimpleUi {

class CustomToggle;

}  // namespace SimpleUi

extern template class engine::ui::ToggleGroupBase<SimpleUi::CustomToggle>;

namespace SimpleUi {

// The framework's toggle group, for CustomToggles (the exclusivity lives in engine::ui::ToggleGroupBase).
class CustomToggleGroup : public engine::ui::ToggleGroupBase<CustomToggle> {
  public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }

  protected:
    bool SwitchOffAllowed() const override { return m_AllowSwitchOff; }
    void SetSwitchOffAllowed(bool allowed) override { m_AllowSwitchOff = allowed; }
    void Detach(CustomToggle& toggle) override;

  private:
    bool m_AllowSwitchOff = false;
};

}  // namespace SimpleUi

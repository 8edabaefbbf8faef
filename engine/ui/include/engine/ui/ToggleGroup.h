#pragma once

#include <engine/ui/ToggleGroupBase.h>

namespace engine::ui {

class Toggle;

extern template class ToggleGroupBase<Toggle>;

// The engine's stock toggle group (the exclusivity lives in ToggleGroupBase).
class ToggleGroup : public ToggleGroupBase<Toggle> {
  public:
    bool allowSwitchOff = false;

  protected:
    bool SwitchOffAllowed() const override { return allowSwitchOff; }
    void SetSwitchOffAllowed(bool allowed) override { allowSwitchOff = allowed; }
    void Detach(Toggle& toggle) override;
};

}  // namespace engine::ui

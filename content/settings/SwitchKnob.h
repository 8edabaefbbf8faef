#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/Ref.h>
#include <engine/ui/RectTransform.h>

#include <simpleui/CustomToggle.h>

namespace doorzone {

// Slides a switch's knob to the side its toggle is on, in unscaled time so it moves in a paused level too.
class SwitchKnob final : public engine::core::Behaviour {
  public:
    engine::core::Ref<SimpleUi::CustomToggle> toggle;
    engine::core::Ref<engine::ui::RectTransform> knob;
    // The knob's x offset from the track's centre when on (its negative when off).
    float travel = 0.0f;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    float Target() const;
};

}  // namespace doorzone

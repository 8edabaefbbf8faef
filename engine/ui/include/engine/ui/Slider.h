#pragma once

#include <engine/core/Ref.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Selectable.h>
#include <engine/ui/SliderBase.h>

namespace engine::ui {

extern template class SliderBase<Selectable>;

// The engine's stock slider (the value, dragging and stepping live in SliderBase).
class Slider : public SliderBase<Selectable> {
  public:
    core::Ref<RectTransform> fillRect;
    core::Ref<RectTransform> handleRect;
    core::Callbacks<float> onValueChanged{"Slider.onValueChanged"};

  protected:
    core::Callbacks<float>& ValueChangedEvent() override { return onValueChanged; }
    RectTransform* SliderFill() const override { return fillRect.Get(); }
    RectTransform* SliderHandle() const override { return handleRect.Get(); }
};

}  // namespace engine::ui

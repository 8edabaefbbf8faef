#pragma once

#include <engine/core/Callbacks.h>
#include <engine/core/Ref.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/SliderBase.h>

#include <simpleui/CustomSelectable.h>

extern template class engine::ui::SliderBase<SimpleUi::CustomSelectable>;

namespace SimpleUi {

using DirectionSlider = engine::ui::SliderDirection;

// The framework's slider: the engine's slider behaviour on a CustomSelectable, so moves also raise
// OnCallNavigation, plus a direction change that can carry the layout along.
class CustomSlider : public engine::ui::SliderBase<CustomSelectable> {
  public:
    engine::core::Callbacks<float> onValueChanged{"CustomSlider.onValueChanged"};

    engine::ui::RectTransform* fillRect() const { return m_FillRect.Get(); }
    void SetFillRect(engine::ui::RectTransform* rect);
    engine::ui::RectTransform* handleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(engine::ui::RectTransform* rect);

    using SliderBase::SetDirection;
    // With `includeRectLayouts`, also flips the layout axes on a change between horizontal and vertical and
    // mirrors the layout when the reversed-ness changes.
    void SetDirection(DirectionSlider direction, bool includeRectLayouts);

    // OnCallNavigation first, then the slider's step or the plain navigation.
    void OnMove(engine::ui::AxisEventData& eventData) override;

  protected:
    engine::core::Callbacks<float>& ValueChangedEvent() override { return onValueChanged; }
    engine::ui::RectTransform* SliderFill() const override { return m_FillRect.Get(); }
    engine::ui::RectTransform* SliderHandle() const override { return m_HandleRect.Get(); }

  private:
    engine::core::Ref<engine::ui::RectTransform> m_FillRect;
    engine::core::Ref<engine::ui::RectTransform> m_HandleRect;
};

}  // namespace SimpleUi

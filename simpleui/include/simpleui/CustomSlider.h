#pragma once

#include <glm/vec2.hpp>

#include <engine/core/Callbacks.h>
#include <engine/core/Ref.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/RectTransform.h>

#include <simpleui/CustomSelectable.h>

namespace SimpleUi {

enum class DirectionSlider { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between min and max: dragged with the primary button (a press off the handle jumps there) or
// stepped with moves along its axis. The optional fill grows from the start of the axis to the value and
// the optional handle sits at the value; both are anchored inside their parents.
class CustomSlider : public CustomSelectable,
                     public engine::ui::IDragHandler,
                     public engine::ui::IInitializePotentialDragHandler {
  public:
    engine::core::Callbacks<float> onValueChanged{"CustomSlider.onValueChanged"};

    engine::ui::RectTransform* fillRect() const { return m_FillRect.Get(); }
    void SetFillRect(engine::ui::RectTransform* rect);
    engine::ui::RectTransform* handleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(engine::ui::RectTransform* rect);

    DirectionSlider direction() const { return m_Direction; }
    void SetDirection(DirectionSlider direction);
    // With `includeRectLayouts`, also flips the layout axes on a change between horizontal and vertical and
    // mirrors the layout when the reversed-ness changes.
    void SetDirection(DirectionSlider direction, bool includeRectLayouts);
    float minValue() const { return m_MinValue; }
    void SetMinValue(float value);
    float maxValue() const { return m_MaxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool value);

    float value() const { return m_Value; }
    // Clamped to [min, max]; with whole numbers rounded to the nearest integer, halves to even. No change
    // when equal; otherwise fill and handle follow and onValueChanged fires.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 when min and max are about equal, else the value's place between them.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    // 1 with whole numbers, else a tenth of the range.
    float stepSize() const;
    engine::ui::Axis axis() const;
    // True for RightToLeft and TopToBottom.
    bool reverseValue() const;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) override;
    // Moves along the axis step the value unless a neighbour lies that way; moves across it navigate.
    void OnMove(engine::ui::AxisEventData& eventData) override;
    // With automatic navigation there is no neighbour along the slider's own axis.
    engine::ui::Selectable* FindSelectableOnLeft() override;
    engine::ui::Selectable* FindSelectableOnRight() override;
    engine::ui::Selectable* FindSelectableOnUp() override;
    engine::ui::Selectable* FindSelectableOnDown() override;

    // Moves the fill and handle to the value.
    void UpdateVisuals();

  protected:
    void OnEnable() override;

  private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    bool MayDrag(const engine::ui::PointerEventData& eventData) const;
    void UpdateDrag(const engine::ui::PointerEventData& eventData);
    engine::ui::RectTransform* DragArea() const;
    bool AlongAxisBlocked() const;

    engine::core::Ref<engine::ui::RectTransform> m_FillRect;
    engine::core::Ref<engine::ui::RectTransform> m_HandleRect;
    DirectionSlider m_Direction = DirectionSlider::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;
    glm::vec2 _offset{0.0f};
};

}  // namespace SimpleUi

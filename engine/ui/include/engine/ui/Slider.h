#pragma once

#include <engine/core/Callbacks.h>
#include <engine/core/Ref.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Selectable.h>

namespace engine::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between minValue and maxValue, dragged with the left button (pressing off the handle jumps there)
// or stepped with moves along its axis. The fill grows from the start of the axis to the value; the handle
// sits at the value. Both are optional and are anchored inside their parents.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    core::Ref<RectTransform> fillRect;
    core::Ref<RectTransform> handleRect;
    core::Callbacks<float> onValueChanged{"Slider.onValueChanged"};

    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection direction);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    float value() const { return value_; }
    // Clamped to the range; with whole numbers rounded to the nearest integer (halves to even). No change
    // when equal; otherwise the visuals follow and onValueChanged fires.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 across the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    // 1 with whole numbers, else a tenth of the range.
    float stepSize() const;

    Axis axis() const;
    // True for RightToLeft and TopToBottom.
    bool reverseValue() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    // Moves along the axis step the value unless a neighbour lies that way; other moves navigate.
    void OnMove(AxisEventData& eventData) override;
    // With automatic navigation there is no neighbour along the slider's own axis.
    Selectable* FindSelectableOnLeft() override;
    Selectable* FindSelectableOnRight() override;
    Selectable* FindSelectableOnUp() override;
    Selectable* FindSelectableOnDown() override;

    // Moves the fill and handle to the value.
    void UpdateVisuals();

  protected:
    void OnEnable() override;

  private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* DragArea() const;

    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    glm::vec2 grabOffset_{0.0f};
};

}  // namespace engine::ui

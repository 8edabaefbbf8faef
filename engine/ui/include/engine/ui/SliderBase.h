#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/vec2.hpp>

#include <engine/core/Callbacks.h>
#include <engine/ui/EventData.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>
#include <engine/ui/Selectable.h>

namespace engine::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// Everything a slider does, on top of any selectable: a value between min and max, dragged with the left
// button (pressing off the handle jumps there) or stepped with moves along its axis. The fill grows from
// the start of the axis to the value; the handle sits at the value. Both are optional, anchored inside their
// parents, and named by the derived widget, which also keeps the value event. Each slider widget explicitly
// instantiates its base in its own source file and declares that instantiation extern in its header.
template <class SelectableType>
class SliderBase : public SelectableType, public IDragHandler, public IInitializePotentialDragHandler {
  public:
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
    // 0..1 across the range; 0 when min and max are about equal.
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

    // The value event and the rectangles that the derived widget keeps; either rectangle may be null.
    virtual core::Callbacks<float>& ValueChangedEvent() = 0;
    virtual RectTransform* SliderFill() const = 0;
    virtual RectTransform* SliderHandle() const = 0;

    // The value step of a move along the axis with no neighbour that way; false when the move is not one
    // (or the widget is inactive or not interactable) and should navigate instead.
    bool StepAlongAxis(const AxisEventData& eventData);

  private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* DragArea() const;
    bool NoNeighbourAlong(Axis along) const;

    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    glm::vec2 grabOffset_{0.0f};
};

template <class SelectableType>
void SliderBase<SelectableType>::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

template <class SelectableType>
void SliderBase<SelectableType>::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

template <class SelectableType>
void SliderBase<SelectableType>::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

template <class SelectableType>
void SliderBase<SelectableType>::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

template <class SelectableType>
float SliderBase<SelectableType>::ClampValue(float value) const {
    float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) {
        // The default rounding mode sends halves to the even neighbour.
        clamped = std::nearbyint(clamped);
    }
    return clamped;
}

template <class SelectableType>
void SliderBase<SelectableType>::SetValue(float value) {
    Set(value, true);
}

template <class SelectableType>
void SliderBase<SelectableType>::SetValueWithoutNotify(float value) {
    Set(value, false);
}

template <class SelectableType>
void SliderBase<SelectableType>::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        ValueChangedEvent().Invoke(value_);
    }
}

template <class SelectableType>
float SliderBase<SelectableType>::normalizedValue() const {
    if (std::abs(maxValue_ - minValue_) < 1e-6f) {
        return 0.0f;
    }
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

template <class SelectableType>
void SliderBase<SelectableType>::SetNormalizedValue(float value) {
    SetValue(minValue_ + (maxValue_ - minValue_) * value);
}

template <class SelectableType>
float SliderBase<SelectableType>::stepSize() const {
    return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
}

template <class SelectableType>
Axis SliderBase<SelectableType>::axis() const {
    return (direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft)
               ? Axis::Horizontal
               : Axis::Vertical;
}

template <class SelectableType>
bool SliderBase<SelectableType>::reverseValue() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

template <class SelectableType>
void SliderBase<SelectableType>::OnEnable() {
    SelectableType::OnEnable();
    Set(value_, false);
    UpdateVisuals();
}

template <class SelectableType>
void SliderBase<SelectableType>::UpdateVisuals() {
    const int i = static_cast<int>(axis());
    const float t = normalizedValue();
    if (RectTransform* fill = SliderFill()) {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
        if (reverseValue()) {
            min[i] = 1.0f - t;
        } else {
            max[i] = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = SliderHandle()) {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
        min[i] = max[i] = reverseValue() ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

template <class SelectableType>
RectTransform* SliderBase<SelectableType>::DragArea() const {
    if (RectTransform* handle = SliderHandle()) {
        return handle->parentRect();
    }
    if (RectTransform* fill = SliderFill()) {
        return fill->parentRect();
    }
    return nullptr;
}

template <class SelectableType>
bool SliderBase<SelectableType>::MayDrag(const PointerEventData& eventData) const {
    return this->IsActive() && this->IsInteractable() && eventData.button == InputButton::Left;
}

template <class SelectableType>
void SliderBase<SelectableType>::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = DragArea();
    if (area == nullptr) {
        return;
    }
    const int i = static_cast<int>(axis());
    const Rect r = area->rect();
    if (r.Size()[i] <= 0.0f) {
        return;
    }
    const std::optional<glm::vec2> local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position);
    if (!local) {
        return;
    }
    const glm::vec2 cursor = *local - grabOffset_;
    const float t = std::clamp((cursor[i] - r.Min()[i]) / r.Size()[i], 0.0f, 1.0f);
    SetNormalizedValue(reverseValue() ? 1.0f - t : t);
}

template <class SelectableType>
void SliderBase<SelectableType>::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) {
        return;
    }
    SelectableType::OnPointerDown(eventData);
    grabOffset_ = glm::vec2{0.0f};
    RectTransform* handle = SliderHandle();
    if (handle != nullptr && DragArea() != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position)) {
        // Grabbing the handle keeps it under the pointer instead of jumping its centre there.
        if (const auto local =
                RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position)) {
            grabOffset_ = *local - handle->rect().Center();
        }
    } else {
        UpdateDrag(eventData);
    }
}

template <class SelectableType>
void SliderBase<SelectableType>::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) {
        UpdateDrag(eventData);
    }
}

template <class SelectableType>
void SliderBase<SelectableType>::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

template <class SelectableType>
bool SliderBase<SelectableType>::StepAlongAxis(const AxisEventData& eventData) {
    if (!this->IsActive() || !this->IsInteractable()) {
        return false;
    }
    const bool horizontal = axis() == Axis::Horizontal;
    const float step = stepSize();
    switch (eventData.moveDir) {
        case MoveDirection::Left:
            if (horizontal && FindSelectableOnLeft() == nullptr) {
                Set(reverseValue() ? value_ + step : value_ - step, true);
                return true;
            }
            break;
        case MoveDirection::Right:
            if (horizontal && FindSelectableOnRight() == nullptr) {
                Set(reverseValue() ? value_ - step : value_ + step, true);
                return true;
            }
            break;
        case MoveDirection::Up:
            if (!horizontal && FindSelectableOnUp() == nullptr) {
                Set(reverseValue() ? value_ - step : value_ + step, true);
                return true;
            }
            break;
        case MoveDirection::Down:
            if (!horizontal && FindSelectableOnDown() == nullptr) {
                Set(reverseValue() ? value_ + step : value_ - step, true);
                return true;
            }
            break;
        case MoveDirection::None:
            break;
    }
    return false;
}

template <class SelectableType>
void SliderBase<SelectableType>::OnMove(AxisEventData& eventData) {
    if (!StepAlongAxis(eventData)) {
        SelectableType::OnMove(eventData);
    }
}

template <class SelectableType>
bool SliderBase<SelectableType>::NoNeighbourAlong(Axis along) const {
    return this->navigation.mode == NavigationMode::Automatic && axis() == along;
}

template <class SelectableType>
Selectable* SliderBase<SelectableType>::FindSelectableOnLeft() {
    return NoNeighbourAlong(Axis::Horizontal) ? nullptr : SelectableType::FindSelectableOnLeft();
}

template <class SelectableType>
Selectable* SliderBase<SelectableType>::FindSelectableOnRight() {
    return NoNeighbourAlong(Axis::Horizontal) ? nullptr : SelectableType::FindSelectableOnRight();
}

template <class SelectableType>
Selectable* SliderBase<SelectableType>::FindSelectableOnUp() {
    return NoNeighbourAlong(Axis::Vertical) ? nullptr : SelectableType::FindSelectableOnUp();
}

template <class SelectableType>
Selectable* SliderBase<SelectableType>::FindSelectableOnDown() {
    return NoNeighbourAlong(Axis::Vertical) ? nullptr : SelectableType::FindSelectableOnDown();
}

}  // namespace engine::ui

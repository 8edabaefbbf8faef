#include <engine/ui/Slider.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/ui/EventData.h>
#include <engine/ui/RectTransformUtility.h>

namespace engine::ui {

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) {
        clamped = std::nearbyint(clamped);
    }
    return clamped;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

float Slider::normalizedValue() const {
    if (std::abs(maxValue_ - minValue_) < 1e-6f) {
        return 0.0f;
    }
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue_ + (maxValue_ - minValue_) * value);
}

float Slider::stepSize() const {
    return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
}

Axis Slider::axis() const {
    return (direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft)
               ? Axis::Horizontal
               : Axis::Vertical;
}

bool Slider::reverseValue() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int i = static_cast<int>(axis());
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
        if (reverseValue()) {
            min[i] = 1.0f - t;
        } else {
            max[i] = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
        min[i] = max[i] = reverseValue() ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::DragArea() const {
    if (RectTransform* handle = handleRect.Get()) {
        return handle->parentRect();
    }
    if (RectTransform* fill = fillRect.Get()) {
        return fill->parentRect();
    }
    return nullptr;
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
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

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    grabOffset_ = glm::vec2{0.0f};
    RectTransform* handle = handleRect.Get();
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

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnMove(AxisEventData& eventData) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = axis() == Axis::Horizontal;
    const float step = stepSize();
    switch (eventData.moveDir) {
        case MoveDirection::Left:
            if (horizontal && FindSelectableOnLeft() == nullptr) {
                Set(reverseValue() ? value_ + step : value_ - step, true);
                return;
            }
            break;
        case MoveDirection::Right:
            if (horizontal && FindSelectableOnRight() == nullptr) {
                Set(reverseValue() ? value_ - step : value_ + step, true);
                return;
            }
            break;
        case MoveDirection::Up:
            if (!horizontal && FindSelectableOnUp() == nullptr) {
                Set(reverseValue() ? value_ - step : value_ + step, true);
                return;
            }
            break;
        case MoveDirection::Down:
            if (!horizontal && FindSelectableOnDown() == nullptr) {
                Set(reverseValue() ? value_ + step : value_ - step, true);
                return;
            }
            break;
        case MoveDirection::None:
            break;
    }
    Selectable::OnMove(eventData);
}

Selectable* Slider::FindSelectableOnLeft() {
    if (navigation.mode == NavigationMode::Automatic && axis() == Axis::Horizontal) {
        return nullptr;
    }
    return Selectable::FindSelectableOnLeft();
}

Selectable* Slider::FindSelectableOnRight() {
    if (navigation.mode == NavigationMode::Automatic && axis() == Axis::Horizontal) {
        return nullptr;
    }
    return Selectable::FindSelectableOnRight();
}

Selectable* Slider::FindSelectableOnUp() {
    if (navigation.mode == NavigationMode::Automatic && axis() == Axis::Vertical) {
        return nullptr;
    }
    return Selectable::FindSelectableOnUp();
}

Selectable* Slider::FindSelectableOnDown() {
    if (navigation.mode == NavigationMode::Automatic && axis() == Axis::Vertical) {
        return nullptr;
    }
    return Selectable::FindSelectableOnDown();
}

}  // namespace engine::ui

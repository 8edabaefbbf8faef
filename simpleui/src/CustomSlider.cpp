#include <simpleui/CustomSlider.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include <engine/core/GameObject.h>
#include <engine/ui/EventData.h>
#include <engine/ui/RectTransformUtility.h>

namespace SimpleUi {

using engine::ui::Axis;
using engine::ui::RectTransform;

namespace {

glm::vec2 Swapped(glm::vec2 v) {
    return {v.y, v.x};
}

// Swaps the x and y of a rectangle's layout, and of everything below it.
void FlipLayoutAxes(RectTransform& rect) {
    const glm::vec2 position = Swapped(rect.anchoredPosition());
    rect.SetAnchors(Swapped(rect.anchorMin()), Swapped(rect.anchorMax()));
    rect.SetPivot(Swapped(rect.pivot()));
    rect.SetSizeDelta(Swapped(rect.sizeDelta()));
    rect.SetAnchoredPosition(position);
    auto& transform = rect.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        if (auto* child = transform.GetChild(i).gameObject().GetComponent<RectTransform>()) {
            FlipLayoutAxes(*child);
        }
    }
}

// Mirrors a rectangle's layout along one axis, and everything below it.
void FlipLayoutOnAxis(RectTransform& rect, int axis) {
    glm::vec2 position = rect.anchoredPosition();
    position[axis] = -position[axis];
    glm::vec2 pivot = rect.pivot();
    pivot[axis] = 1.0f - pivot[axis];
    glm::vec2 min = rect.anchorMin();
    glm::vec2 max = rect.anchorMax();
    const float oldMin = min[axis];
    min[axis] = 1.0f - max[axis];
    max[axis] = 1.0f - oldMin;
    rect.SetAnchors(min, max);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    auto& transform = rect.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        if (auto* child = transform.GetChild(i).gameObject().GetComponent<RectTransform>()) {
            FlipLayoutOnAxis(*child, axis);
        }
    }
}

}  // namespace

void CustomSlider::SetFillRect(RectTransform* rect) {
    m_FillRect = rect;
    UpdateVisuals();
}

void CustomSlider::SetHandleRect(RectTransform* rect) {
    m_HandleRect = rect;
    UpdateVisuals();
}

void CustomSlider::SetDirection(DirectionSlider direction) {
    SetDirection(direction, false);
}

void CustomSlider::SetDirection(DirectionSlider direction, bool includeRectLayouts) {
    const Axis oldAxis = axis();
    const bool oldReverse = reverseValue();
    m_Direction = direction;
    if (includeRectLayouts) {
        if (auto* rect = GetComponent<RectTransform>()) {
            if (axis() != oldAxis) {
                FlipLayoutAxes(*rect);
            }
            if (reverseValue() != oldReverse) {
                FlipLayoutOnAxis(*rect, static_cast<int>(axis()));
            }
        }
    }
    UpdateVisuals();
}

void CustomSlider::SetMinValue(float value) {
    m_MinValue = value;
    Set(m_Value, true);
    UpdateVisuals();
}

void CustomSlider::SetMaxValue(float value) {
    m_MaxValue = value;
    Set(m_Value, true);
    UpdateVisuals();
}

void CustomSlider::SetWholeNumbers(bool value) {
    m_WholeNumbers = value;
    Set(m_Value, true);
    UpdateVisuals();
}

float CustomSlider::ClampValue(float value) const {
    float clamped = std::clamp(value, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
    if (m_WholeNumbers) {
        // The default rounding mode sends halves to the even neighbour.
        clamped = std::nearbyint(clamped);
    }
    return clamped;
}

void CustomSlider::SetValue(float value) {
    Set(value, true);
}

void CustomSlider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void CustomSlider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    if (clamped == m_Value) {
        return;
    }
    m_Value = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(m_Value);
    }
}

float CustomSlider::normalizedValue() const {
    if (std::abs(m_MaxValue - m_MinValue) < 1e-6f) {
        return 0.0f;
    }
    return std::clamp((m_Value - m_MinValue) / (m_MaxValue - m_MinValue), 0.0f, 1.0f);
}

void CustomSlider::SetNormalizedValue(float value) {
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * value);
}

float CustomSlider::stepSize() const {
    return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f;
}

Axis CustomSlider::axis() const {
    return (m_Direction == DirectionSlider::LeftToRight || m_Direction == DirectionSlider::RightToLeft)
               ? Axis::Horizontal
               : Axis::Vertical;
}

bool CustomSlider::reverseValue() const {
    return m_Direction == DirectionSlider::RightToLeft || m_Direction == DirectionSlider::TopToBottom;
}

void CustomSlider::OnEnable() {
    CustomSelectable::OnEnable();
    Set(m_Value, false);
    UpdateVisuals();
}

void CustomSlider::UpdateVisuals() {
    const int i = static_cast<int>(axis());
    const float t = normalizedValue();
    if (RectTransform* fill = m_FillRect.Get()) {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
        if (reverseValue()) {
            min[i] = 1.0f - t;
        } else {
            max[i] = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
        min[i] = max[i] = reverseValue() ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

RectTransform* CustomSlider::DragArea() const {
    if (RectTransform* handle = m_HandleRect.Get()) {
        return handle->parentRect();
    }
    if (RectTransform* fill = m_FillRect.Get()) {
        return fill->parentRect();
    }
    return nullptr;
}

bool CustomSlider::MayDrag(const engine::ui::PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == engine::ui::InputButton::Left;
}

void CustomSlider::UpdateDrag(const engine::ui::PointerEventData& eventData) {
    RectTransform* area = DragArea();
    if (area == nullptr) {
        return;
    }
    const int i = static_cast<int>(axis());
    const engine::ui::Rect r = area->rect();
    if (r.Size()[i] <= 0.0f) {
        return;
    }
    const auto local =
        engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position);
    if (!local) {
        return;
    }
    const glm::vec2 cursor = *local - _offset;
    const float t = std::clamp((cursor[i] - r.Min()[i]) / r.Size()[i], 0.0f, 1.0f);
    SetNormalizedValue(reverseValue() ? 1.0f - t : t);
}

void CustomSlider::OnPointerDown(engine::ui::PointerEventData& eventData) {
    if (!MayDrag(eventData)) {
        return;
    }
    CustomSelectable::OnPointerDown(eventData);
    _offset = glm::vec2{0.0f};
    RectTransform* handle = m_HandleRect.Get();
    if (handle != nullptr && DragArea() != nullptr &&
        engine::ui::RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position)) {
        // Grabbing the handle keeps it under the pointer instead of jumping its centre there.
        if (const auto local = engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handle, eventData.position)) {
            _offset = *local - handle->rect().Center();
        }
    } else {
        UpdateDrag(eventData);
    }
}

void CustomSlider::OnDrag(engine::ui::PointerEventData& eventData) {
    if (MayDrag(eventData)) {
        UpdateDrag(eventData);
    }
}

void CustomSlider::OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void CustomSlider::OnMove(engine::ui::AxisEventData& eventData) {
    OnCallNavigation().Invoke();
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = axis() == Axis::Horizontal;
    const float step = stepSize();
    using engine::ui::MoveDirection;
    switch (eventData.moveDir) {
        case MoveDirection::Left:
            if (horizontal && FindSelectableOnLeft() == nullptr) {
                Set(reverseValue() ? m_Value + step : m_Value - step, true);
                return;
            }
            break;
        case MoveDirection::Right:
            if (horizontal && FindSelectableOnRight() == nullptr) {
                Set(reverseValue() ? m_Value - step : m_Value + step, true);
                return;
            }
            break;
        case MoveDirection::Up:
            if (!horizontal && FindSelectableOnUp() == nullptr) {
                Set(reverseValue() ? m_Value - step : m_Value + step, true);
                return;
            }
            break;
        case MoveDirection::Down:
            if (!horizontal && FindSelectableOnDown() == nullptr) {
                Set(reverseValue() ? m_Value + step : m_Value - step, true);
                return;
            }
            break;
        case MoveDirection::None:
            break;
    }
    Selectable::OnMove(eventData);
}

bool CustomSlider::AlongAxisBlocked() const {
    return navigation.mode == engine::ui::NavigationMode::Automatic;
}

engine::ui::Selectable* CustomSlider::FindSelectableOnLeft() {
    if (AlongAxisBlocked() && axis() == Axis::Horizontal) {
        return nullptr;
    }
    return CustomSelectable::FindSelectableOnLeft();
}

engine::ui::Selectable* CustomSlider::FindSelectableOnRight() {
    if (AlongAxisBlocked() && axis() == Axis::Horizontal) {
        return nullptr;
    }
    return CustomSelectable::FindSelectableOnRight();
}

engine::ui::Selectable* CustomSlider::FindSelectableOnUp() {
    if (AlongAxisBlocked() && axis() == Axis::Vertical) {
        return nullptr;
    }
    return CustomSelectable::FindSelectableOnUp();
}

engine::ui::Selectable* CustomSlider::FindSelectableOnDown() {
    if (AlongAxisBlocked() && axis() == Axis::Vertical) {
        return nullptr;
    }
    return CustomSelectable::FindSelectableOnDown();
}

}  // namespace SimpleUi

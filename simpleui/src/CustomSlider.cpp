/*
 * Lets a slider change direction together with the layout under it. SetDirection compares axis and
 * reversal before and after the base change, then swaps or mirrors the rectangles of the slider
 * and its descendants. The setters refresh the visuals at their end, and OnMove either steps the
 * value or passes the move on to navigation.
 */
#include <simpleui/CustomSlider.h>

#include <engine/core/GameObject.h>

// Explicit instantiation: the slider template's code for CustomSelectable is generated here.
template class engine::ui::SliderBase<SimpleUi::CustomSelectable>;

namespace SimpleUi {

using engine::ui::Axis;
using engine::ui::RectTransform;

namespace {

glm::vec2 Swapped(glm::vec2 v) {
    return {v.y, v.x};
}

// Swaps the x and y of a rectangle's layout, and of everything below it.
void FlipLayoutAxes(RectTransform& rect) {
    // Read first and written last, so the final position does not depend on what the anchor, pivot
    // and size setters do to it.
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
    // Mirroring also swaps the roles of the two anchors, which keeps min below max: 0.1 and 0.4
    // become 0.6 and 0.9. The old min is saved because it is overwritten before max is computed.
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

void CustomSlider::SetDirection(DirectionSlider direction, bool includeRectLayouts) {
    const Axis oldAxis = axis();
    const bool oldReverse = reverseValue();
    SliderBase::SetDirection(direction);
    if (includeRectLayouts) {
        if (auto* rect = GetComponent<RectTransform>()) {
            // The swap comes before the mirroring, which runs along the new axis. A change of both
            // axis and reversal does both steps.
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

void CustomSlider::OnMove(engine::ui::AxisEventData& eventData) {
    OnCallNavigation().Invoke();
    if (!StepAlongAxis(eventData)) {
        // Past CustomSelectable::OnMove, which would raise OnCallNavigation a second time.
        engine::ui::Selectable::OnMove(eventData);
    }
}

}  // namespace SimpleUi

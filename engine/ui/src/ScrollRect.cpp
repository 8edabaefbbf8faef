/*
 * Moves a content rectangle behind a view in answer to dragging and the wheel, with inertia and
 * limits. UpdateBounds measures both rectangles in the view's space, and CalculateOffset uses
 * those stored bounds to tell how far a position breaks the limits, so measuring has to come
 * first. The event handlers move the content at once and leave dragging_, scrolling_ and velocity_
 * behind. LateUpdate picks these up to glide, spring back, track drag speed and report changes.
 */
#include <engine/ui/ScrollRect.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/ui/EventData.h>
#include <engine/ui/RectTransformUtility.h>

namespace engine::ui {

namespace {

// Gives the visible part of an overshoot, growing ever more slowly and staying below the view
// size. In a view of 100, an overshoot of 100 shows as about 35.5; the sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Critically damped spring toward `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below valid when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step went past the target; the value then snaps to it and the velocity becomes
    // zero. The division needs a positive deltaTime, which LateUpdate checks before calling.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

}  // namespace

// Without a viewport, the element's own rectangle is the view.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* view = viewport.Get()) {
        return view;
    }
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (view == nullptr || c == nullptr) {
        return Rect{};
    }
    const auto corners = c->GetWorldCorners();
    // Called just to refresh the positions above the view, which may not be among the content's
    // parents; the corners themselves are not needed.
    view->GetWorldCorners();
    // Starting from reversed extremes lets the first corner set both limits.
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    for (const glm::vec3& corner : corners) {
        const glm::vec3 local = view->transform().InverseTransformPoint(corner);
        min = glm::min(min, glm::vec2{local});
        max = glm::max(max, glm::vec2{local});
    }
    return Rect::MinMax(min, max);
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (view == nullptr) {
        return;
    }
    viewBounds_ = view->rect();
    contentBounds_ = ContentBounds();
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewBounds_.Size()[axis] - contentBounds_.Size()[axis];
        if (excess > 0.0f) {
            // Chooses the centre so that the pivot's side stays in place. A view of 100 and
            // content from 0 to 60 with pivot 0 have an excess of 40, so the centre goes from 30
            // to 50 and the bounds become 0 to 100.
            const float center = contentBounds_.Center()[axis] - excess * (c->pivot()[axis] - 0.5f);
            const float size = viewBounds_.Size()[axis];
            if (axis == 0) {
                contentBounds_.x = center - size * 0.5f;
                contentBounds_.width = size;
            } else {
                contentBounds_.y = center - size * 0.5f;
                contentBounds_.height = size;
            }
        }
    }
}

// Returns the correction needed if the content moved by delta, or zero where it stays within the
// limits. View 0 to 100, content -50 to 150 and delta 80 would leave a gap of 30 on the left, so x
// is -30. Gaps up to 0.001 are ignored as rounding.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0.0f};
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    const glm::vec2 min = contentBounds_.Min() + delta;
    const glm::vec2 max = contentBounds_.Max() + delta;
    if (horizontal) {
        const float maxOffset = viewBounds_.Max().x - max.x;
        const float minOffset = viewBounds_.Min().x - min.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float maxOffset = viewBounds_.Max().y - max.y;
        const float minOffset = viewBounds_.Min().y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// An axis that does not scroll keeps its current value. Bounds are measured again after a move, so
// code that follows can rely on them.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    const glm::vec2 current = c->anchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Pressing stops a glide at once, before it is known whether a drag will follow.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        velocity_ = glm::vec2{0.0f};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = viewRect();
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || view == nullptr || !content) {
        return;
    }
    UpdateBounds();
    // From the press point, so the content stays under the finger once the drag threshold is passed.
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.pressPosition);
    if (!local) {
        return;
    }
    // OnDrag works from this fixed pair instead of adding up steps, so neither rounding nor the
    // rubber effect accumulates during a drag.
    pointerStart_ = *local;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = viewRect();
    // Without dragging_ set, a drag that OnBeginDrag turned down would move the content from an
    // old start point.
    if (!dragging_ || eventData.button != InputButton::Left || !isActiveAndEnabled() || view == nullptr ||
        !content) {
        return;
    }
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position);
    if (!local) {
        return;
    }
    UpdateBounds();
    glm::vec2 position = contentStart_ + (*local - pointerStart_);
    // The bounds describe the content where it is now, so the wanted position is passed as a
    // difference from that.
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // The position now sits on the limit, and this gives back a damped part of the
                // overshoot. Pulling 100 too far in a view of 100 leaves the content about 35.5
                // past the edge.
                position[axis] -= RubberDelta(offset[axis], viewBounds_.Size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        // velocity_ is left alone, so LateUpdate can carry the movement on.
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) {
        return;
    }
    UpdateBounds();
    // Wheel away from the user reveals what lies above: the content moves down.
    glm::vec2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    // With a single scrolling axis the larger wheel component drives it, so an ordinary vertical
    // wheel also scrolls a horizontal list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    glm::vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Just the clamped mode is corrected here; elastic content may pass the limit and is pulled
    // back in LateUpdate.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
    scrolling_ = true;
    eventData.Use();
}

// Dropping this state keeps an interrupted drag or glide from resuming when the component is
// enabled again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = glm::vec2{0.0f};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    UpdateBounds();
    const float deltaTime = core::Time::unscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2{0.0f});
    // SmoothDamp and the drag speed below divide by deltaTime, so a frame of zero length must skip
    // them.
    if (deltaTime > 0.0f) {
        // During a drag the pointer decides the position, so neither spring nor inertia may act.
        if (!dragging_ && (offset != glm::vec2{0.0f} || velocity_ != glm::vec2{0.0f})) {
            glm::vec2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                    float speed = velocity_[axis];
                    const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                    // The spring starts from the current glide speed, so content that runs past
                    // its limit slows and returns without a jump. A wheel step in this frame makes
                    // it three times slower.
                    position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                smoothTime, deltaTime);
                    velocity_[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
                } else if (inertia) {
                    // The rate is the fraction of speed left after one second, whatever the frame
                    // rate: at 0.135, a speed of 1000 falls to 135. Below 1 it is cut to 0, as the
                    // decay alone would never reach it.
                    velocity_[axis] *= std::pow(decelerationRate, deltaTime);
                    if (std::abs(velocity_[axis]) < 1.0f) {
                        velocity_[axis] = 0.0f;
                    }
                    position[axis] += velocity_[axis] * deltaTime;
                } else {
                    velocity_[axis] = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Inertia may have carried the content over the limit. The bounds still match the
                // old position, so the correction is asked for the difference.
                position += CalculateOffset(position - c->anchoredPosition());
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            const glm::vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / deltaTime;
            // Blends towards the latest speed, by about a sixth per frame at 60 frames a second,
            // so one uneven frame before release does not decide the glide. From 0.1 seconds
            // upwards the new speed is taken whole.
            velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, deltaTime * 10.0f);
        }
    }
    const glm::vec2 position = c->anchoredPosition();
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        position != prevPosition_) {
        // The first pass has nothing to compare with, so it records the state without notifying
        // listeners.
        if (hasPrev_) {
            onValueChanged.Invoke(normalizedPosition());
        }
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        // Read before the listeners ran, so if one of them moves the content, the next pass sees a
        // change and notifies again.
        prevPosition_ = position;
        hasPrev_ = true;
    }
    scrolling_ = false;
}

glm::vec2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds_.width - viewBounds_.width;
    // With nothing hidden there is no range to divide by, so the answer is just 0 or 1.
    if (hidden <= 0.001f) {
        return viewBounds_.x > contentBounds_.x ? 1.0f : 0.0f;
    }
    // View 0 to 100 and content -50 to 150 hide 100 in all, 50 of it on the left, which gives 0.5.
    return (viewBounds_.x - contentBounds_.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds_.height - viewBounds_.height;
    if (hidden <= 0.001f) {
        return viewBounds_.y > contentBounds_.y ? 1.0f : 0.0f;
    }
    // With y pointing up, 0 shows the bottom of the content and 1 the top.
    return (viewBounds_.y - contentBounds_.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(value, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(value, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    UpdateBounds();
    const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    if (hidden <= 0.0f) {
        return;
    }
    // Finds where the content's lower edge must lie: with the view starting at 0, 100 hidden and a
    // value of 0.25, that is -25. The value is not clamped, so one outside 0 to 1 places the
    // content past its limits.
    const float wantedMin = viewBounds_.Min()[axis] - value * hidden;
    // Writes to the content directly rather than through SetContentAnchoredPosition, so an axis
    // closed to user scrolling can still be set.
    glm::vec2 position = c->anchoredPosition();
    // Bounds live in the view's space; content moves in its parent's, which shares the view's scale when
    // the content sits directly in the viewport (the usual set-up).
    position[axis] += wantedMin - contentBounds_.Min()[axis];
    // Tiny differences are skipped. After a real move the speed on this axis is cleared, or a
    // running glide would carry the content away from the requested place.
    if (std::abs(position[axis] - c->anchoredPosition()[axis]) > 0.01f) {
        c->SetAnchoredPosition(position);
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

}  // namespace engine::ui

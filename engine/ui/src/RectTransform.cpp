/*
 * Keeps an element placed relative to a reference point inside its parent's rectangle.
 * appliedReference_ holds the reference already added into the Transform's local position, so the
 * anchored position is not stored but read back as the difference. Setters change anchors, pivot
 * or size and then refresh downwards through RefreshTree, while GetWorldCorners refreshes upwards
 * through the parents. Sizes are computed recursively on request, so only positions can lag
 * behind.
 */
#include <engine/ui/RectTransform.h>

#include <engine/core/GameObject.h>

#include "ComponentCache.h"

namespace engine::ui {

RectTransform::RectTransform() {
    // An element starts where its Transform already is, read as an offset from the anchor point, so a fresh
    // element under a parent sits at the parent's centre.
    const glm::vec3 local = transform().localPosition();
    // Stored as well as added, so anchoredPosition() gives back the Transform's original x and y.
    appliedReference_ = AnchorReference();
    transform().SetLocalPosition({appliedReference_.x + local.x, appliedReference_.y + local.y, local.z});
}

RectTransform* RectTransform::parentRect() const {
    core::Transform* parent = transform().parent();
    if (parent == nullptr) {
        return nullptr;
    }
    // The cache holds for as long as the parent stays the same and the remembered rectangle still
    // resolves. A parent without a RectTransform is searched again on each call, so one added
    // later is found.
    if (parent == cachedParent_) {
        if (RectTransform* cached = cachedParentRect_.Get()) {
            return cached;
        }
    }
    RectTransform* found = detail::FirstOf<RectTransform>(parent->gameObject());
    cachedParent_ = parent;
    cachedParentRect_ = found;
    return found;
}

// The share of the parent between the anchors, plus the delta: parent width 200, anchors 0.25 and
// 0.75 and delta 10 give 110. Without a parent rectangle the size is just the delta.
glm::vec2 RectTransform::size() const {
    glm::vec2 parentSize{0.0f};
    if (const RectTransform* parent = parentRect()) {
        parentSize = parent->size();
    }
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

// The pivot is the local origin, so a 100 by 40 element with pivot (0.5, 0) has its lower-left
// corner at (-50, 0).
Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The pivot picks the point between the two anchors. A parent spanning -100 to 100, anchors 0 and
// 1 and pivot 0.25 give -50.
glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) {
        return glm::vec2{0.0f};
    }
    const Rect parentRectangle = parent->rect();
    const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRectangle.Min() + parentRectangle.Size() * anchor;
}

// When a parent has changed and no refresh has run yet, both terms are equally out of date, so the
// difference is still right.
glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3 local = transform().localPosition();
    return glm::vec2{local.x, local.y} - appliedReference_;
}

// Moves the element by the change in its reference, which leaves the anchored position and z
// untouched.
void RectTransform::MoveToReference(glm::vec2 reference) {
    if (reference == appliedReference_) {
        return;
    }
    const glm::vec3 local = transform().localPosition();
    const glm::vec2 shift = reference - appliedReference_;
    appliedReference_ = reference;
    transform().SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
}

bool RectTransform::Refresh() {
    const glm::vec2 before = appliedReference_;
    MoveToReference(AnchorReference());
    return before != appliedReference_;
}

void RectTransform::RefreshTree() {
    Refresh();
    // An element under a plain object has no parent rectangle, so nothing below one can lag behind.
    core::Transform& t = transform();
    // Children are visited even if this element did not move, because a change of its size or
    // pivot moves their references too.
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        if (auto* child = detail::FirstOf<RectTransform>(t.GetChild(i).gameObject())) {
            child->RefreshTree();
        }
    }
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    if (anchorMin_ == value) {
        return;
    }
    anchorMin_ = value;
    RefreshTree();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    if (anchorMax_ == value) {
        return;
    }
    anchorMax_ = value;
    RefreshTree();
}

// Sets both anchors before refreshing, so the subtree is walked once and never placed with one old
// and one new anchor.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (anchorMin_ == min && anchorMax_ == max) {
        return;
    }
    anchorMin_ = min;
    anchorMax_ = max;
    RefreshTree();
}

// The anchored position is kept, so the rectangle itself shifts: with both anchors on one point
// and a width of 100, going from pivot 0 to 1 moves it 100 to the left.
void RectTransform::SetPivot(glm::vec2 value) {
    if (pivot_ == value) {
        return;
    }
    pivot_ = value;
    RefreshTree();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (sizeDelta_ == value) {
        return;
    }
    sizeDelta_ = value;
    RefreshTree();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    // Without this the value would be added to an outdated reference, leaving the element
    // misplaced until the next refresh.
    Refresh();
    const glm::vec3 local = transform().localPosition();
    transform().SetLocalPosition({appliedReference_.x + value.x, appliedReference_.y + value.y, local.z});
}

// Distance from the lower-left anchor to the lower-left corner: position 10, delta 100 and pivot
// 0.5 give -40, and offsetMax gives 60.
glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (glm::vec2{1.0f} - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // Must be computed before sizeDelta_ changes, since offsetMin() reads it.
    const glm::vec2 offset = value - offsetMin();
    const glm::vec2 position = anchoredPosition();
    sizeDelta_ -= offset;
    // Moving by the part beyond the pivot holds the opposite corner still. From offsets -40 and 60
    // with pivot 0.5, setting the minimum to -20 gives delta 80 and position 20, so the maximum
    // stays at 60.
    SetAnchoredPosition(position + offset * (glm::vec2{1.0f} - pivot_));
    RefreshTree();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMax();
    const glm::vec2 position = anchoredPosition();
    sizeDelta_ += offset;
    // Mirror of SetOffsetMin: growth on the upper side moves the position by the pivot's share, so
    // the lower-left corner stays put.
    SetAnchoredPosition(position + offset * pivot_);
    RefreshTree();
}

void RectTransform::Stretch() {
    anchorMin_ = glm::vec2{0.0f};
    anchorMax_ = glm::vec2{1.0f};
    sizeDelta_ = glm::vec2{0.0f};
    // Brings appliedReference_ up to date with the new anchors; placing the element exactly on it
    // below makes the anchored position zero.
    Refresh();
    const glm::vec3 local = transform().localPosition();
    transform().SetLocalPosition({appliedReference_.x, appliedReference_.y, local.z});
    RefreshTree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    const int i = static_cast<int>(axis);
    glm::vec2 parentSize{0.0f};
    if (const RectTransform* parent = parentRect()) {
        parentSize = parent->size();
    }
    glm::vec2 delta = sizeDelta_;
    // Solves size() for the delta: parent 200, anchors half the parent apart and a wanted size of
    // 150 give 50.
    delta[i] = newSize - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float newSize) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // With both anchors on one edge the parent's size drops out on this axis, so the delta is the
    // size itself.
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = newSize;
    Refresh();
    glm::vec2 position = anchoredPosition();
    // The inset runs inwards from the edge, hence the sign change. Inset 10, size 100 and pivot
    // 0.5 give 60 from the left edge and -60 from the right.
    position[axis] = fromEnd ? -inset - newSize * (1.0f - pivot_[axis]) : inset + newSize * pivot_[axis];
    SetAnchoredPosition(position);
    RefreshTree();
}

// The order is lower-left, upper-left, upper-right, lower-right, in the element's own space.
std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {glm::vec3{r.x, r.y, 0.0f}, glm::vec3{r.x, r.y + r.height, 0.0f},
            glm::vec3{r.x + r.width, r.y + r.height, 0.0f}, glm::vec3{r.x + r.width, r.y, 0.0f}};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    // Positions up the chain may lag behind a parent's change made this frame; bring them in step first.
    for (RectTransform* at = this; at != nullptr; at = at->parentRect()) {
        at->Refresh();
    }
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    for (glm::vec3& corner : corners) {
        corner = transform().TransformPoint(corner);
    }
    return corners;
}

}  // namespace engine::ui

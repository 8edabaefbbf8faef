/*
 * Tracks whether a UI control is pressed, selected or hovered, tints its target graphic to match,
 * and finds the neighbour that directional navigation should move to. Pointer and selection
 * handlers set a flag and then have the state worked out afresh, so the colour follows from the
 * flags and from interactability, not from the latest event alone. Enabled controls sit in one
 * shared list, which the directional search scans. Selection itself belongs to the current event
 * system; the flag kept here mirrors it through the select and deselect handlers.
 */
#include <engine/ui/Selectable.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <engine/core/GameObject.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/EventData.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/RectTransform.h>

namespace engine::ui {

namespace {

// Holds the enabled selectables in the order they were enabled. Being a function-local static, it
// is built on first use and does not depend on initialisation order between source files.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> selectables;
    return selectables;
}

}  // namespace

// Returns the live list, so enabling or disabling a selectable while iterating over it invalidates
// the iterators; copy it first if that can happen.
const std::vector<Selectable*>& Selectable::AllSelectables() {
    return Registry();
}

void Selectable::Awake() {
    // A graphic that is already assigned wins over the one on this object.
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    EventSystem* system = EventSystem::current();
    // OnDisable cleared this flag, yet the event system may have this object selected, so it is
    // read again instead of waiting for a select event.
    hasSelection_ = system != nullptr && system->currentSelectedGameObject() == &gameObject();
    isPointerDown_ = false;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    std::erase(Registry(), this);
    // Forces the normal colour without a fade, so no hover or press tint is left behind when the
    // control is enabled again.
    InstantClearState();
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) {
        return;
    }
    interactable_ = interactable;
    EventSystem* system = EventSystem::current();
    // The flag is changed before the selection is dropped, so a deselect handler that runs from
    // this call already sees the control as disabled.
    if (!interactable_ && system != nullptr && system->currentSelectedGameObject() == &gameObject()) {
        system->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

bool Selectable::IsPressed() const {
    return IsActive() && isPointerDown_;
}

bool Selectable::IsHighlighted() const {
    return IsActive() && isPointerInside_ && !isPointerDown_ && !hasSelection_;
}

// The order of the tests is the priority: disabled, pressed, selected, highlighted, normal. A
// selected control under the pointer therefore shows as selected, and a held one stays pressed
// even after the pointer has slid off it.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (isPointerDown_) {
        return SelectionState::Pressed;
    }
    if (hasSelection_) {
        return SelectionState::Selected;
    }
    if (isPointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

// Applies the tint of a state; other transition kinds, or a missing target graphic, leave
// everything as it is.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) {
        return;
    }
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) {
        return;
    }
    render::Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // The flags still change while inactive, but the colour is left alone; OnEnable applies the
    // right one later.
    if (!IsActive()) {
        return;
    }
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::InstantClearState() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnCanvasGroupChanged() {
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    // A request made while the event system is in the middle of changing the selection is dropped,
    // not queued.
    if (system == nullptr || system->alreadySelecting()) {
        return;
    }
    system->SetSelectedGameObject(&gameObject());
}

// Gives the local point where a direction from the rectangle's centre meets its edge. Dividing by
// the larger component brings that one to 1: (0.6, 0.8) becomes (0.75, 1), which on a 100 by 40
// rectangle centred on the origin gives (37.5, 20). A direction below the minimum length is not
// stretched and so ends inside the rectangle; a zero one gives the centre, and the test for it
// prevents a division by zero.
glm::vec3 Selectable::GetPointOnRectEdge(const RectTransform* rect, glm::vec2 direction,
                                         float minSquaredLength) {
    if (rect == nullptr) {
        return glm::vec3{0.0f};
    }
    if (direction != glm::vec2{0.0f} && glm::dot(direction, direction) >= minSquaredLength) {
        direction /= std::max(std::abs(direction.x), std::abs(direction.y));
    }
    const Rect r = rect->rect();
    const glm::vec2 point = r.Center() + r.Size() * direction * 0.5f;
    return glm::vec3{point.x, point.y, 0.0f};
}

glm::vec3 Selectable::WorldPosition(RectTransform& rect) {
    // Brings positions up the chain in step with parent changes made this frame.
    rect.GetWorldCorners();
    // The centre is used, not the transform's own position, so elements with different pivots
    // compare fairly.
    const glm::vec2 center = rect.rect().Center();
    return rect.transform().TransformPoint(glm::vec3{center.x, center.y, 0.0f});
}

glm::vec3 Selectable::WorldCenter(Selectable& selectable) {
    if (auto* rect = selectable.GetComponent<RectTransform>()) {
        return WorldPosition(*rect);
    }
    return selectable.transform().position();
}

bool Selectable::IsNavigationCandidate(const Selectable& candidate) const {
    return &candidate != this && candidate.IsInteractable() &&
           candidate.navigation.mode != NavigationMode::None;
}

Selectable* Selectable::FindSelectable(glm::vec3 direction) {
    return FindSelectableFromEdge(direction, 0.0f);
}

// Scores the candidates by their offset from a point on this control's edge and returns the best,
// or null for a zero direction or when nothing fits. The direction is in world space and need not
// be normalised.
Selectable* Selectable::FindSelectableFromEdge(glm::vec3 direction, float minEdgeSquaredLength) {
    if (glm::dot(direction, direction) <= 0.0f) {
        return nullptr;
    }
    direction = glm::normalize(direction);
    // The rectangle is in local space, so the direction is turned back by this control's rotation
    // before the edge point is taken.
    const glm::vec3 localDirection = glm::inverse(transform().rotation()) * direction;
    auto* rect = GetComponent<RectTransform>();
    if (rect != nullptr) {
        rect->GetWorldCorners();
    }
    const glm::vec3 start = transform().TransformPoint(
        GetPointOnRectEdge(rect, glm::vec2{localDirection.x, localDirection.y}, minEdgeSquaredLength));
    const bool wrapAround = navigation.wrapAround && (navigation.mode == NavigationMode::Vertical ||
                                                      navigation.mode == NavigationMode::Horizontal);
    float bestScore = -std::numeric_limits<float>::infinity();
    float bestWrapScore = -std::numeric_limits<float>::infinity();
    Selectable* best = nullptr;
    Selectable* bestWrap = nullptr;
    // A copy, so that controls registering or leaving during the scan cannot upset the loop.
    const std::vector<Selectable*> candidates = Registry();
    for (Selectable* candidate : candidates) {
        if (!IsNavigationCandidate(*candidate)) {
            continue;
        }
        const glm::vec3 v = WorldCenter(*candidate) - start;
        const float dot = glm::dot(direction, v);
        const float distance2 = glm::dot(v, v);
        // Candidates behind compete separately, and the farthest wins: going right, one 300 units
        // to the left scores 300 * 90000 and one 100 units to the left 100 * 10000. This makes the
        // selection jump to the opposite end.
        if (wrapAround && dot < 0.0f) {
            const float score = -dot * distance2;
            if (score > bestWrapScore) {
                bestWrapScore = score;
                bestWrap = candidate;
            }
            continue;
        }
        // Also keeps out a candidate exactly at the start point, whose squared distance of zero
        // would be divided by below.
        if (dot <= 0.0f) {
            continue;
        }
        // Favours near and well-aligned candidates: one 100 units straight ahead scores 100 /
        // 10000 = 0.01, one 100 ahead and 100 aside 100 / 20000 = 0.005. On a tie the one enabled
        // earlier stays.
        const float score = dot / distance2;
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (wrapAround && best == nullptr) {
        return bestWrap;
    }
    return best;
}

// Explicit mode returns the assigned link even when it is null, with no search as a fallback.
// Otherwise left means the control's own left, following its rotation; the other three directions
// work alike.
Selectable* Selectable::FindSelectableOnLeft() {
    if (navigation.mode == NavigationMode::Explicit) {
        return navigation.selectOnLeft.Get();
    }
    return HasHorizontal(navigation.mode)
               ? FindSelectable(transform().rotation() * glm::vec3{-1.0f, 0.0f, 0.0f})
               : nullptr;
}

Selectable* Selectable::FindSelectableOnRight() {
    if (navigation.mode == NavigationMode::Explicit) {
        return navigation.selectOnRight.Get();
    }
    return HasHorizontal(navigation.mode)
               ? FindSelectable(transform().rotation() * glm::vec3{1.0f, 0.0f, 0.0f})
               : nullptr;
}

Selectable* Selectable::FindSelectableOnUp() {
    if (navigation.mode == NavigationMode::Explicit) {
        return navigation.selectOnUp.Get();
    }
    return HasVertical(navigation.mode) ? FindSelectable(transform().rotation() * glm::vec3{0.0f, 1.0f, 0.0f})
                                        : nullptr;
}

Selectable* Selectable::FindSelectableOnDown() {
    if (navigation.mode == NavigationMode::Explicit) {
        return navigation.selectOnDown.Get();
    }
    return HasVertical(navigation.mode)
               ? FindSelectable(transform().rotation() * glm::vec3{0.0f, -1.0f, 0.0f})
               : nullptr;
}

// Without an active target the selection stays where it is.
void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    if (target != nullptr && target->IsActive()) {
        eventData.SetSelectedObject(&target->gameObject());
    }
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
        case MoveDirection::Left:
            Navigate(eventData, FindSelectableOnLeft());
            break;
        case MoveDirection::Right:
            Navigate(eventData, FindSelectableOnRight());
            break;
        case MoveDirection::Up:
            Navigate(eventData, FindSelectableOnUp());
            break;
        case MoveDirection::Down:
            Navigate(eventData, FindSelectableOnDown());
            break;
        case MoveDirection::None:
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    EventSystem* system = EventSystem::current();
    // A control with navigation mode None can still be pressed, but the press does not select it.
    if (IsInteractable() && navigation.mode != NavigationMode::None && system != nullptr) {
        system->SetSelectedGameObject(&gameObject(), &eventData);
    }
    // Set even when the control is not interactable; the disabled state outranks it, and the press
    // shows if interaction is allowed while the button is still held.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

}  // namespace engine::ui

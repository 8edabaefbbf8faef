/*
 * Extends the engine's Selectable with callbacks and a configurable navigation search. Pointer,
 * selection and state overrides raise the widget's own callbacks after the base handling, while
 * two static events report moves and selections to outside listeners. The four methods for up,
 * down, left and right share FindOn, which chooses between a directional search and an explicit
 * target.
 */
#include <simpleui/CustomSelectable.h>

#include <limits>

#include <glm/glm.hpp>

#include <engine/core/GameObject.h>
#include <engine/ui/EventData.h>

namespace SimpleUi {

using engine::ui::NavigationMode;
using engine::ui::Selectable;

engine::core::Callbacks<>& CustomSelectable::OnCallNavigation() {
    // A function-local static is built on first use, so subscribers can register at any time
    // without caring about initialization order.
    static engine::core::Callbacks<> event{"CustomSelectable.OnCallNavigation"};
    return event;
}

engine::core::Callbacks<CustomSelectable&>& CustomSelectable::OnChangeSelect() {
    static engine::core::Callbacks<CustomSelectable&> event{"CustomSelectable.OnChangeSelect"};
    return event;
}

void CustomSelectable::OnPointerEnter(engine::ui::PointerEventData& eventData) {
    // With pointerEnterSelecting, hovering selects the widget in place of the base hover handling.
    // onEnter fires either way, even when the widget is not interactable.
    if (pointerEnterSelecting && IsInteractable() && IsActive()) {
        Select();
    } else {
        Selectable::OnPointerEnter(eventData);
    }
    onEnter.Invoke();
}

void CustomSelectable::OnPointerExit(engine::ui::PointerEventData& eventData) {
    Selectable::OnPointerExit(eventData);
    onExit.Invoke();
}

void CustomSelectable::OnSelect(engine::ui::BaseEventData& eventData) {
    // A widget that is not interactable ignores the selection, so neither onSelect nor the static
    // event reports it.
    if (!IsInteractable()) {
        return;
    }
    Selectable::OnSelect(eventData);
    onSelect.Invoke();
    OnChangeSelect().Invoke(*this);
}

void CustomSelectable::OnDeselect(engine::ui::BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    onDeselect.Invoke();
}

void CustomSelectable::OnMove(engine::ui::AxisEventData& eventData) {
    OnCallNavigation().Invoke();
    Selectable::OnMove(eventData);
}

void CustomSelectable::DoStateTransition(engine::ui::SelectionState state, bool instant) {
    Selectable::DoStateTransition(state, instant);
    // onEnable fires on each transition to Normal, so also on a return from Pressed and not just
    // from Disabled.
    if (state == engine::ui::SelectionState::Disabled) {
        onDisable.Invoke();
    } else if (state == engine::ui::SelectionState::Normal) {
        onEnable.Invoke();
    }
}

// Tries three sources in order: a directional search if this direction is flagged automatic, the
// explicit target if the mode is Explicit and the target is interactable, then a directional
// search if the mode allows the axis; otherwise null. The unit vector is turned by the widget's
// rotation, so up on a widget rolled by 90 degrees searches sideways.
Selectable* CustomSelectable::FindOn(Direction direction, glm::vec3 unit,
                                     const engine::core::Ref<Selectable>& target, bool axisAllowed) {
    if (HasFlag(automaticNavigationDirection, direction)) {
        return FindSelectable(transform().rotation() * unit);
    }
    if (navigation.mode == NavigationMode::Explicit) {
        if (Selectable* explicitTarget = target.Get();
            explicitTarget != nullptr && explicitTarget->IsInteractable()) {
            return explicitTarget;
        }
    }
    return axisAllowed ? FindSelectable(transform().rotation() * unit) : nullptr;
}

Selectable* CustomSelectable::FindSelectableOnUp() {
    return FindOn(Direction::Up, {0.0f, 1.0f, 0.0f}, navigation.selectOnUp,
                  engine::ui::HasVertical(navigation.mode));
}

Selectable* CustomSelectable::FindSelectableOnDown() {
    return FindOn(Direction::Down, {0.0f, -1.0f, 0.0f}, navigation.selectOnDown,
                  engine::ui::HasVertical(navigation.mode));
}

Selectable* CustomSelectable::FindSelectableOnLeft() {
    return FindOn(Direction::Left, {-1.0f, 0.0f, 0.0f}, navigation.selectOnLeft,
                  engine::ui::HasHorizontal(navigation.mode));
}

Selectable* CustomSelectable::FindSelectableOnRight() {
    return FindOn(Direction::Right, {1.0f, 0.0f, 0.0f}, navigation.selectOnRight,
                  engine::ui::HasHorizontal(navigation.mode));
}

Selectable* CustomSelectable::FindSelectable(glm::vec3 direction) {
    return FindSelectableFromEdge(direction, 9.9999994e-11f);
}

Selectable* CustomSelectable::FindSelectableClosest() {
    const glm::vec3 own = WorldCenter(*this);
    float bestDistance = std::numeric_limits<float>::infinity();
    Selectable* closest = nullptr;
    const std::vector<Selectable*> candidates = AllSelectables();
    for (Selectable* candidate : candidates) {
        if (!IsNavigationCandidate(*candidate)) {
            continue;
        }
        const glm::vec3 v = WorldCenter(*candidate) - own;
        const float distance2 = glm::dot(v, v);
        // At equal distances the later candidate wins, because of the <=. Without candidates the
        // result stays null.
        if (distance2 <= bestDistance) {
            bestDistance = distance2;
            closest = candidate;
        }
    }
    return closest;
}

}  // namespace SimpleUi

#include <simpleui/CustomSelectable.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include <engine/core/GameObject.h>
#include <engine/ui/EventData.h>

namespace SimpleUi {

using engine::ui::NavigationMode;
using engine::ui::Selectable;

namespace {

glm::vec3 CentreOf(Selectable& selectable) {
    if (auto* rect = selectable.GetComponent<engine::ui::RectTransform>()) {
        return CustomSelectable::WorldPosition(*rect);
    }
    return selectable.transform().position();
}

bool Navigable(const Selectable& self, const Selectable* candidate) {
    return candidate != &self && candidate->IsInteractable() &&
           candidate->navigation.mode != NavigationMode::None;
}

}  // namespace

engine::core::Callbacks<>& CustomSelectable::OnCallNavigation() {
    static engine::core::Callbacks<> event{"CustomSelectable.OnCallNavigation"};
    return event;
}

engine::core::Callbacks<CustomSelectable&>& CustomSelectable::OnChangeSelect() {
    static engine::core::Callbacks<CustomSelectable&> event{"CustomSelectable.OnChangeSelect"};
    return event;
}

void CustomSelectable::OnPointerEnter(engine::ui::PointerEventData& eventData) {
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
    if (state == engine::ui::SelectionState::Disabled) {
        onDisable.Invoke();
    } else if (state == engine::ui::SelectionState::Normal) {
        onEnable.Invoke();
    }
}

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

glm::vec3 CustomSelectable::WorldPosition(engine::ui::RectTransform& rect) {
    // Brings positions up the chain in step with parent changes made this frame.
    rect.GetWorldCorners();
    const glm::vec2 centre = rect.rect().Center();
    return rect.transform().TransformPoint(glm::vec3{centre.x, centre.y, 0.0f});
}

Selectable* CustomSelectable::FindSelectable(glm::vec3 direction) {
    if (glm::dot(direction, direction) <= 0.0f) {
        return nullptr;
    }
    direction = glm::normalize(direction);
    glm::vec3 local = glm::inverse(transform().rotation()) * direction;
    auto* rect = GetComponent<engine::ui::RectTransform>();
    glm::vec3 startLocal{0.0f};
    if (rect != nullptr) {
        rect->GetWorldCorners();
        glm::vec2 edge{local.x, local.y};
        if (glm::dot(edge, edge) >= 9.9999994e-11f) {
            edge /= std::max(std::abs(edge.x), std::abs(edge.y));
        }
        const engine::ui::Rect r = rect->rect();
        const glm::vec2 point = r.Center() + edge * r.Size() * 0.5f;
        startLocal = glm::vec3{point.x, point.y, 0.0f};
    }
    const glm::vec3 start = transform().TransformPoint(startLocal);
    const bool wrapAround = navigation.wrapAround && (navigation.mode == NavigationMode::Horizontal ||
                                                      navigation.mode == NavigationMode::Vertical);
    float bestScore = -std::numeric_limits<float>::infinity();
    float bestWrapScore = -std::numeric_limits<float>::infinity();
    Selectable* best = nullptr;
    Selectable* bestWrap = nullptr;
    const std::vector<Selectable*> candidates = AllSelectables();
    for (Selectable* candidate : candidates) {
        if (!Navigable(*this, candidate)) {
            continue;
        }
        const glm::vec3 v = CentreOf(*candidate) - start;
        const float dot = glm::dot(direction, v);
        const float distance2 = glm::dot(v, v);
        if (wrapAround && dot < 0.0f) {
            const float score = -dot * distance2;
            if (score > bestWrapScore) {
                bestWrapScore = score;
                bestWrap = candidate;
            }
            continue;
        }
        if (dot <= 0.0f) {
            continue;
        }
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

Selectable* CustomSelectable::FindSelectableClosest() {
    const glm::vec3 own = CentreOf(*this);
    float bestDistance = std::numeric_limits<float>::infinity();
    Selectable* closest = nullptr;
    const std::vector<Selectable*> candidates = AllSelectables();
    for (Selectable* candidate : candidates) {
        if (!Navigable(*this, candidate)) {
            continue;
        }
        const glm::vec3 v = CentreOf(*candidate) - own;
        const float distance2 = glm::dot(v, v);
        if (distance2 <= bestDistance) {
            bestDistance = distance2;
            closest = candidate;
        }
    }
    return closest;
}

}  // namespace SimpleUi

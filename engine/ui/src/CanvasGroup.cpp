/*
 * Combines the settings of the canvas groups on an object and above it, nearest first. Alphas
 * multiply along the walk, while the interaction and raycast checks end at the first group that
 * says no. The results are worked out on each query, but changes that can affect interaction are
 * also announced to the selectables below.
 */
#include <engine/ui/CanvasGroup.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/ui/Selectable.h>

namespace engine::ui {

namespace {

// Walks the groups that count for `object`, nearest first, until one ignores its parents or `visit` says
// stop.
template <class Visit>
void VisitGroups(const core::GameObject& object, Visit visit) {
    for (const core::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        for (CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) {
                continue;
            }
            // The group is visited before its flag is read, so one that ignores its parents still
            // counts itself. An alpha of 0.5 that ignores a parent at 0.2 gives 0.5, not 0.1.
            if (!visit(*group) || group->ignoreParentGroups()) {
                return;
            }
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool interactable) {
    // An unchanged value returns early, which spares the search through the subtree.
    if (interactable_ == interactable) {
        return;
    }
    interactable_ = interactable;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignoreParentGroups_ == ignore) {
        return;
    }
    ignoreParentGroups_ = ignore;
    NotifySelectables();
}

void CanvasGroup::OnEnable() {
    NotifySelectables();
}

void CanvasGroup::OnDisable() {
    NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
    for (Selectable* selectable : gameObject().GetComponentsInChildren<Selectable>()) {
        selectable->OnCanvasGroupChanged();
    }
}

float CanvasGroup::EffectiveAlpha(const core::GameObject& object) {
    float alpha = 1.0f;
    VisitGroups(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const core::GameObject& object) {
    // Stays true when no enabled group is found.
    bool allowed = true;
    VisitGroups(object, [&allowed](const CanvasGroup& group) {
        allowed = group.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const core::GameObject& object) {
    bool allowed = true;
    VisitGroups(object, [&allowed](const CanvasGroup& group) {
        allowed = group.blocksRaycasts();
        return allowed;
    });
    return allowed;
}

}  // namespace engine::ui

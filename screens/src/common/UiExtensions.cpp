/*
 * Shared helpers for the screens: asking a yes/no question, fading a panel in before it takes
 * presses, and scrolling a list until an item sits at the view's centre. The scroll path works in
 * the view's local space: ScrollToCenter measures the target with TransformBoundsTo,
 * NormalizeScrollDistance turns the gap into a share of the scrollable length, and a tween moves
 * the list there. Axis 0 is x and 1 is y; another axis, or a missing view, does nothing.
 */
#include <screens/common/UiExtensions.h>

#include <screens/menu/ConsentWindow.h>
#include <screens/signals/GameSignals.h>

#include <engine/core/Ref.h>
#include <engine/core/Transform.h>
#include <engine/tween/Tweens.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/UiTweens.h>

#include <simpleui/SignalExtensions.h>

#include <algorithm>

namespace doorzone::UiExtensions {

void OpenQuestionPopUp(engine::di::SignalBus& signalBus, const std::string& title,
                       std::function<void(bool)> action) {
    signalBus.Fire(SignalQuestionChoice{title, std::move(action)});
    SimpleUi::OpenWindow<ConsentWindow>(signalBus, SimpleUi::EWindowLayer::Local);
}

void FadeInThenTakePresses(engine::ui::CanvasGroup& group, float duration) {
    // A fade still running on this group is stopped first, so that two fades do not drive the same
    // alpha. The new one starts from whatever alpha the group has now.
    engine::tween::Kill(group);
    group.SetInteractable(false);
    // The completion runs later, when the group may be gone, so it holds a Ref and checks it
    // instead of keeping the raw reference.
    engine::core::Ref<engine::ui::CanvasGroup> live(group);
    engine::ui::Fade(group, 1.0f, duration).OnComplete([live] {
        if (engine::ui::CanvasGroup* opened = live.Get()) {
            opened->SetInteractable(true);
        }
    });
}

Bounds TransformBoundsTo(engine::ui::RectTransform* source, const engine::core::Transform& target) {
    if (source == nullptr) {
        return {};
    }
    const auto corners = source->GetWorldCorners();
    Bounds bounds;
    // Seeded from the first corner, not from zero, so that the box does not stretch to the
    // target's origin. All the corners are needed because a rotation between the two spaces can
    // make any of them the extreme one.
    bounds.min = target.InverseTransformPoint(corners[0]);
    bounds.max = bounds.min;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const glm::vec3 local = target.InverseTransformPoint(corners[i]);
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    return bounds;
}

float NormalizeScrollDistance(engine::ui::ScrollRect& scrollRect, int axis, float distance) {
    engine::ui::RectTransform* view = scrollRect.viewRect();
    if (view == nullptr || axis < 0 || axis > 1) {
        return 0.0f;
    }
    const float viewSize = view->rect().Size()[axis];
    const float contentSize = TransformBoundsTo(scrollRect.content.Get(), view->transform()).size()[axis];
    const float scrollable = contentSize - viewSize;
    // Content that fits the view has nowhere to scroll; returning 0 also avoids a division by
    // zero.
    if (scrollable <= 0.0f) {
        return 0.0f;
    }
    return distance / scrollable;
}

void ScrollToCenter(engine::ui::ScrollRect& scrollRect, engine::ui::RectTransform& target, float duration,
                    int axis) {
    engine::ui::RectTransform* view = scrollRect.viewRect();
    if (view == nullptr || axis < 0 || axis > 1) {
        return;
    }
    const float viewCenter = view->rect().Center()[axis];
    const float targetCenter = TransformBoundsTo(&target, view->transform()).center()[axis];
    // With a view of 100, content of 300 and the target 50 above the view's centre, the distance
    // is -50 and the change -50 / 200 = -0.25, so a position of 0.5 becomes 0.75. The clamp below
    // stops items near an end at that end, off centre.
    const float change = NormalizeScrollDistance(scrollRect, axis, viewCenter - targetCenter);
    if (change == 0.0f) {
        return;
    }
    const float current = scrollRect.normalizedPosition()[axis];
    engine::ui::NormalizedPosTo(scrollRect, axis, std::clamp(current - change, 0.0f, 1.0f), duration);
}

}  // namespace doorzone::UiExtensions

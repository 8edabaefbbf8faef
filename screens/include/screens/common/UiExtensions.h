#pragma once

#include <engine/di/SignalBus.h>

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace engine::core {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace doorzone::UiExtensions {

// An axis-aligned box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// Asks the yes/no question: fires SignalQuestionChoice, then opens the consent popup on the Local layer.
void OpenQuestionPopUp(engine::di::SignalBus& signalBus, const std::string& title,
                       std::function<void(bool)> action);

// Fades a window's group in over `duration` (after killing its running fade) and lets its buttons take
// presses only once the fade is over: a rider's press meant for the ride must not act on a window that is
// still appearing under them.
void FadeInThenTakePresses(engine::ui::CanvasGroup& group, float duration);

// The bounds of `source`'s four world corners seen in `target`'s local space; empty bounds at the origin
// when `source` is null.
Bounds TransformBoundsTo(engine::ui::RectTransform* source, const engine::core::Transform& target);

// `distance` (view units on `axis`: 0 horizontal, 1 vertical) as a change of the normalised scroll position.
// 0 when the content is not larger than the view, since it cannot scroll.
float NormalizeScrollDistance(engine::ui::ScrollRect& scrollRect, int axis, float distance);

// Scrolls so that `target` sits in the middle of the view on `axis`, clamped to the content's ends, over
// `duration` seconds. Content that is not larger than the view is left where it is.
void ScrollToCenter(engine::ui::ScrollRect& scrollRect, engine::ui::RectTransform& target,
                    float duration = 0.0f, int axis = 1);

}  // namespace doorzone::UiExtensions

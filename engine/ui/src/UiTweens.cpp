/*
 * Builds tweens that move one property of a UI object to a target value. Each public function
 * supplies a getter and setter for its property, and Drive wraps them so that they look the owner
 * up again on every call, then returns the tween to the caller.
 */
#include <engine/ui/UiTweens.h>

#include <engine/core/Ref.h>
#include <engine/tween/Tweens.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>

namespace engine::ui {

namespace {

// A tween of one value of `owner`, keyed by and linked to it; the accessors see a live owner only.
template <class V, class T, class Get, class Set>
tween::Tween Drive(T& owner, V to, float duration, Get get, Set set) {
    // The lambdas copy this Ref instead of capturing `owner` by reference, because they outlive
    // this call and a plain reference would dangle once the owner is destroyed.
    core::Ref<T> ref(owner);
    tween::Tween t = tween::To<V>(
        [ref, get]() -> V {
            T* live = ref.Get();
            // The getter has to return some V even when the owner is gone; the setter skips its
            // write in that case, so this placeholder never reaches an object.
            return live != nullptr ? get(*live) : V{};
        },
        [ref, set](V value) {
            if (T* live = ref.Get()) {
                set(*live, value);
            }
        },
        to, duration);
    t.SetTarget(owner).SetLink(owner);
    return t;
}

}  // namespace

tween::Tween Fade(Graphic& graphic, float to, float duration) {
    return Drive<float>(
        graphic, to, duration, [](Graphic& g) { return g.alpha(); },
        [](Graphic& g, float a) { g.SetAlpha(a); });
}

tween::Tween Fade(CanvasGroup& group, float to, float duration) {
    return Drive<float>(
        group, to, duration, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

tween::Tween ColorTo(Graphic& graphic, render::Color to, float duration) {
    // One tween drives all four components, so the fourth component of `to` is applied too.
    return Drive<glm::vec4>(
        graphic, to, duration, [](Graphic& g) { return g.color(); },
        [](Graphic& g, glm::vec4 c) { g.SetColor(c); });
}

tween::Tween AnchorPosTo(RectTransform& rect, glm::vec2 to, float duration) {
    return Drive<glm::vec2>(
        rect, to, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, glm::vec2 p) { r.SetAnchoredPosition(p); });
}

tween::Tween SizeDeltaTo(RectTransform& rect, glm::vec2 to, float duration) {
    return Drive<glm::vec2>(
        rect, to, duration, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, glm::vec2 s) { r.SetSizeDelta(s); });
}

tween::Tween NormalizedPosTo(ScrollRect& scroll, int axis, float to, float duration) {
    // Only 0 selects horizontal; 1, 2 and -1 all become 1, vertical.
    const int a = axis == 0 ? 0 : 1;
    return Drive<float>(
        scroll, to, duration,
        [a](ScrollRect& s) {
            return a == 0 ? s.horizontalNormalizedPosition() : s.verticalNormalizedPosition();
        },
        [a](ScrollRect& s, float v) {
            // Must branch on `a` as the getter does, or one axis would be read and the other
            // written.
            if (a == 0) {
                s.SetHorizontalNormalizedPosition(v);
            } else {
                s.SetVerticalNormalizedPosition(v);
            }
        });
}

}  // namespace engine::ui

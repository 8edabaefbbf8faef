/*
 * Gives a graphic its rect transform, creating it when missing, and fades its tint over time. A
 * cross fade stores its start, target and duration, and Update moves the tint until the target is
 * reached. A new fade starts from the current tint, while SetTint ends a running one.
 */
#include <engine/ui/Graphic.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

#include "ComponentCache.h"

namespace engine::ui {

void Graphic::Awake() {
    rectTransform();
}

RectTransform& Graphic::rectTransform() {
    if (auto* rect = detail::FirstOf<RectTransform>(gameObject())) {
        return *rect;
    }
    return gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return FindCanvas(gameObject());
}

bool Graphic::IsRaycastLocationValid(glm::vec2) const {
    return true;
}

void Graphic::SetTint(const render::Color& tint) {
    tint_ = tint;
    fading_ = false;
}

void Graphic::CrossFadeColor(const render::Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha) {
    render::Color to = target;
    if (!useAlpha) {
        // Start and target alpha become equal, so an alpha fade under way stops where it is.
        to.a = tint_.a;
    }
    // Update divides by the duration, so zero must not get that far.
    if (duration <= 0.0f) {
        SetTint(to);
        return;
    }
    fadeFrom_ = tint_;
    fadeTo_ = to;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    render::Color to = tint_;
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

void Graphic::Update() {
    if (!fading_) {
        return;
    }
    fadeElapsed_ += fadeUnscaled_ ? core::Time::unscaledDeltaTime() : core::Time::deltaTime();
    const float t = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
    // Fading alpha from 1 to 0 over 0.2 seconds, 0.05 seconds in gives t = 0.25 and an alpha of
    // 0.75.
    tint_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1.0f) {
        fading_ = false;
    }
}

}  // namespace engine::ui

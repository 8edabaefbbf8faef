#pragma once

#include <glm/vec2.hpp>

#include <engine/render/Color.h>
#include <engine/tween/Tween.h>

// Tweens of UI values. Each is keyed by the component it drives (tween::Kill(graphic) stops it) and stops
// silently once that component is destroyed. Like every tween they start playing at once.
namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;
class ScrollRect;

// The graphic's colour alpha.
tween::Tween Fade(Graphic& graphic, float to, float duration);
// The group's alpha.
tween::Tween Fade(CanvasGroup& group, float to, float duration);
// The graphic's whole colour.
tween::Tween ColorTo(Graphic& graphic, render::Color to, float duration);
// The element's anchored position.
tween::Tween AnchorPosTo(RectTransform& rect, glm::vec2 to, float duration);
// The element's size delta.
tween::Tween SizeDeltaTo(RectTransform& rect, glm::vec2 to, float duration);
// The scroll rect's normalised position on one axis (0 horizontal, 1 vertical).
tween::Tween NormalizedPosTo(ScrollRect& scroll, int axis, float to, float duration);

}  // namespace engine::ui

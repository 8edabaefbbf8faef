#pragma once

#include <glm/vec2.hpp>

#include <engine/core/Behaviour.h>
#include <engine/render/Color.h>
#include <engine/render/Rect.h>
#include <engine/render/UiDrawList.h>
#include <engine/ui/Rect.h>

namespace engine::ui {

class Canvas;
class RectTransform;

// What the canvas system hands a graphic to paint: its rectangle in window units (top-left origin, as the
// renderer draws), its final colour (colour x tint, alpha x the canvas groups' alpha) and the scale from
// canvas units to window units.
struct GraphicPaint {
    render::Rect rect;
    render::Color color{1.0f};
    float scale = 1.0f;
};

// Base of everything a canvas draws. Its area is the RectTransform on its object (added when missing);
// rotations are not drawn (the axis-aligned bounds are), scales are.
class Graphic : public core::Behaviour {
  public:
    const render::Color& color() const { return color_; }
    void SetColor(const render::Color& color) { color_ = color; }
    // The colour's alpha alone (fade tweens drive this).
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    // Whether pointer hits stop at this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform& rectTransform();
    // The nearest enabled canvas above it, or null (then it is not drawn).
    Canvas* canvas() const;
    // Its place in the last drawn order (higher is on top); -1 when it was not drawn.
    int depth() const { return depth_; }

    // Colour multiplied in by selectable transitions; white when untouched.
    const render::Color& tint() const { return tint_; }
    void SetTint(const render::Color& tint);
    // Moves the tint to `target` over `duration` seconds (unscaled time when `ignoreTimeScale`). Without
    // `useAlpha` the tint's alpha is kept. A duration of 0 applies it at once.
    void CrossFadeColor(const render::Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    // Moves only the tint's alpha.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Whether a hit at this screen point (UI space) counts once it lies in the rectangle; override for
    // shapes that are not filled rectangles.
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint) const;
    // Adds this graphic's draw commands.
    virtual void Paint(render::UiDrawList& list, const GraphicPaint& paint) = 0;

    // Canvas system internals.
    void SetDepth(int depth) { depth_ = depth; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    render::Color color_{1.0f};
    render::Color tint_{1.0f};
    bool raycastTarget_ = true;
    int depth_ = -1;

    render::Color fadeFrom_{1.0f};
    render::Color fadeTo_{1.0f};
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fadeUnscaled_ = true;
    bool fading_ = false;
};

}  // namespace engine::ui

#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/core/Ref.h>
#include <engine/render/UiDrawList.h>
#include <engine/ui/Rect.h>

namespace engine::ui {

class Canvas;
class Graphic;

// A graphic as the last canvas update saw it; its index in DrawnGraphics() is its depth.
struct DrawnGraphic {
    core::Ref<Graphic> graphic;
    // The nearest canvas (the one whose raycaster hits it).
    core::Ref<Canvas> canvas;
    // Product of the canvas groups' alphas above it.
    float groupAlpha = 1.0f;
    // False under a canvas group that lets pointer hits through.
    bool blocksRaycasts = true;
    // Overlap of the masks above it, in UI space; nothing when unmasked.
    std::optional<Rect> clip;
    // The sorting order of the canvas unit it is drawn in.
    int sortingOrder = 0;
};

// Runs the canvases each frame. Once a canvas or event system is enabled inside a running engine, it hooks
// itself in: in the UI-events stage it updates the canvases and runs the current event system; when the
// renderer draws a frame it updates them again (after the frame's behaviours, tweens and late updates) and
// paints them over the 3D scene. Headless, nothing is painted. Main thread only.
//
// A canvas update: every root canvas takes the screen (scaler, size), lays out its tree top down (rect
// positions, content size fitters, layout groups) and lists its drawn graphics; canvas units are then
// sorted (see Canvas) and every graphic gets its depth.
class UiSystem {
  public:
    UiSystem() = delete;

    // Hooks into the current engine and renderer if not done yet; harmless to call often.
    static void EnsureInstalled();

    // Updates every canvas for the renderer's screen size, or for `screenSize`.
    static void UpdateCanvases();
    static void UpdateCanvases(glm::vec2 screenSize);
    // Paints the graphics of the last update, bottom first; a graphic that throws is logged and skipped.
    static void Paint(render::UiDrawList& list);

    // The graphics of the last update, bottom first.
    static const std::vector<DrawnGraphic>& DrawnGraphics();
    // The screen size of the last update.
    static glm::vec2 ScreenSize();
    // Converts a UI-space rectangle (y up) to the renderer's window rectangle (top-left origin).
    static render::Rect ToWindowRect(const Rect& rect);
};

}  // namespace engine::ui

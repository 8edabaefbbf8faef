#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/core/Behaviour.h>
#include <engine/core/Ref.h>
#include <engine/render/Camera.h>

namespace engine::ui {

class RectTransform;

enum class RenderMode {
    // Drawn over everything in window units.
    ScreenSpaceOverlay,
    // Drawn in window units as well, but ordered with its camera's depth (a canvas over a higher camera
    // draws later); without a camera it acts as an overlay.
    ScreenSpaceCamera,
};

// The root of a UI tree. A root canvas covers the window: its rectangle is the screen size divided by its
// scale factor (a CanvasScaler on the same object picks the factor), placed so that canvas units map onto
// window units with the origin at the lower-left corner.
//
// Canvases draw in order of (camera depth, with overlays last; sortingOrder; order of enabling); within a
// canvas, graphics draw in hierarchy order, later siblings on top. A canvas nested in another draws as part
// of its parent unless it overrides sorting, in which case it is ordered like a root canvas with its own
// sortingOrder. Pointer hits need a GraphicRaycaster on the canvas nearest to the graphic (a nested canvas
// needs its own).
class Canvas : public core::Behaviour {
  public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Only meaningful on a nested canvas; a root canvas always sorts by itself.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // The camera a ScreenSpaceCamera canvas is ordered with (its depth); null draws as an overlay.
    render::Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(render::Camera* camera) { worldCamera_ = camera; }

    // Canvas units to window units, for a root canvas (1 by default; CanvasScaler sets it).
    float scaleFactor() const { return scaleFactor_; }
    // Clamped to at least 0.01.
    void SetScaleFactor(float factor);

    // True when no enabled canvas sits above it.
    bool isRootCanvas() const;
    // The outermost enabled canvas above it (itself when root).
    Canvas* rootCanvas();
    // The nearest canvas that draws on its own: itself when root or overriding sorting, else its parent's.
    Canvas* sortingCanvas();
    // The RectTransform on the canvas object (added when missing).
    RectTransform& rectTransform();

    // Places a root canvas over a screen of this size (the canvas system does it every frame).
    void FitToScreen(glm::vec2 screenSize);

    // Enabled canvases in order of enabling.
    static const std::vector<Canvas*>& AllCanvases();
    // Order of enabling, a tiebreak for equal sorting keys.
    std::uint64_t enableSequence() const { return enableSequence_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    core::Ref<render::Camera> worldCamera_;
    float scaleFactor_ = 1.0f;
    std::uint64_t enableSequence_ = 0;
};

// The nearest enabled canvas at or above `object`, or null.
Canvas* FindCanvas(const core::GameObject& object);

}  // namespace engine::ui

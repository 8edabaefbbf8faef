#pragma once

#include <engine/ui/BaseRaycaster.h>

namespace engine::ui {

class Canvas;

// Hits the graphics of the canvas on its object (those whose nearest canvas it is) that were drawn in the
// last canvas update, are raycast targets, contain the pointer (inside every mask above them) and are not
// under a canvas group that lets hits through. Derive and override Raycast to filter (call this one first).
class GraphicRaycaster : public BaseRaycaster {
  public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

    // The canvas on this object, or null.
    Canvas* canvas() const;
};

}  // namespace engine::ui

/*
 * Sets the scaler's match value from the window and reference aspect ratios.
 */
#include "screens/CanvasFit.h"

#include <engine/ui/CanvasScaler.h>
#include <engine/ui/UiSystem.h>

namespace doorzone {

void CanvasFit::Fit() {
    auto* scaler = GetComponent<engine::ui::CanvasScaler>();
    if (scaler == nullptr) {
        return;
    }
    const glm::vec2 screen = engine::ui::UiSystem::ScreenSize();
    const glm::vec2 reference = scaler->referenceResolution;
    if (screen.y <= 0.0f || reference.y <= 0.0f) {
        return;
    }
    // A 480 x 960 window gives 0.5, below 540 / 960 = 0.5625, so width is matched.
    scaler->matchWidthOrHeight = screen.x / screen.y < reference.x / reference.y ? 0.0f : 1.0f;
}

}  // namespace doorzone

/*
 * Works out a scale factor from the screen size and hands it to the canvas on the same object.
 */
#include <engine/ui/CanvasScaler.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/ui/Canvas.h>

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // Blending logarithms lets doubling and halving cancel out: 3840x540 against a reference of
    // 1920x1080 gives 1 and -1, so a match of 0.5 yields a factor of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Apply(glm::vec2 screenSize) {
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(ComputeScaleFactor(screenSize));
    }
}

}  // namespace engine::ui

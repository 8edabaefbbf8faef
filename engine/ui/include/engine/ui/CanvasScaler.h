#pragma once

#include <glm/vec2.hpp>

#include <engine/core/Behaviour.h>

namespace engine::ui {

enum class ScaleMode {
    // One canvas unit is `scaleFactor` window units.
    ConstantPixelSize,
    // Canvas units follow a reference resolution: the screen is matched by width, height or a blend.
    ScaleWithScreenSize,
};

// Picks the scale factor of the root canvas on its object. The default matches the game's portrait
// reference of 540 x 960 by width.
class CanvasScaler : public core::Behaviour {
  public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{540.0f, 960.0f};
    // 0 matches the width, 1 the height; between, the scales blend logarithmically.
    float matchWidthOrHeight = 0.0f;
    // Used by ConstantPixelSize.
    float scaleFactor = 1.0f;

    // The factor for a screen of this size.
    float ComputeScaleFactor(glm::vec2 screenSize) const;
    // Applies the factor to the canvas on this object (the canvas system does it every frame).
    void Apply(glm::vec2 screenSize);
};

}  // namespace engine::ui

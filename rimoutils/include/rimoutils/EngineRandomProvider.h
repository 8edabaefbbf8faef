#pragma once

#include <rimoutils/IRandomProvider.h>

namespace RimoUtils {

// Forwards to the engine's shared generator (seedable with --seed); holds no state.
class EngineRandomProvider final : public IRandomProvider {
  public:
    // [0, 1], both ends included.
    float Value() override;
    // [min, max); min when equal.
    std::int32_t Range(std::int32_t min, std::int32_t max) override;
    // [min, max], both ends included.
    float Range(float min, float max) override;
    // A point inside the unit circle (not normalised).
    glm::vec2 GetNormalizedVector2() override;
};

}  // namespace RimoUtils

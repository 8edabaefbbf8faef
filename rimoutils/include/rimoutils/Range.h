#pragma once

#include <rimoutils/IRandomProvider.h>

namespace RimoUtils {

// A float interval to draw from.
struct Range {
    float min = 0.0f;
    float max = 0.0f;

    constexpr Range() = default;
    constexpr Range(float minValue, float maxValue) : min(minValue), max(maxValue) {}

    // provider.Range(min, max), float form.
    float Random(IRandomProvider& provider) const { return provider.Range(min, max); }
};

}  // namespace RimoUtils

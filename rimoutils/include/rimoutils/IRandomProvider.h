#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace RimoUtils {

// A source of random numbers; SystemRandomProvider and EngineRandomProvider are interchangeable.
class IRandomProvider {
  public:
    virtual ~IRandomProvider() = default;
    // A value in [0, 1); the engine provider includes 1.
    virtual float Value() = 0;
    // An integer from min up to but excluding max; min when both are equal.
    virtual std::int32_t Range(std::int32_t min, std::int32_t max) = 0;
    // A float between min and max (see the implementations for the ends).
    virtual float Range(float min, float max) = 0;
    // A random 2-vector; see the implementations for its length.
    virtual glm::vec2 GetNormalizedVector2() = 0;
};

}  // namespace RimoUtils

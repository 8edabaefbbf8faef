/*
 * Forwards random draws to the engine's static Random functions and builds points in the unit disc
 * from them.
 */
#include <rimoutils/EngineRandomProvider.h>

#include <glm/geometric.hpp>

#include <engine/core/Random.h>

namespace RimoUtils {

using engine::core::Random;

float EngineRandomProvider::Value() {
    return Random::value();
}

std::int32_t EngineRandomProvider::Range(std::int32_t min, std::int32_t max) {
    return Random::Range(min, max);
}

float EngineRandomProvider::Range(float min, float max) {
    return Random::Range(min, max);
}

// The length of the result varies from 0 to 1; it isn't scaled to 1. About 79% of draws (pi/4) are
// accepted, so few repeats are needed.
glm::vec2 EngineRandomProvider::GetNormalizedVector2() {
    // Rejection sampling keeps the points uniform over the disc.
    for (;;) {
        const glm::vec2 point(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

}  // namespace RimoUtils

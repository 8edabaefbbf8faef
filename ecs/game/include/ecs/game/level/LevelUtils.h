#pragma once

#include <glm/vec3.hpp>

namespace doorzone {

// Placement helpers over the engine's shared random generator.
class LevelUtils {
  public:
    // (random x between pos1.x and pos2.x, 0, random z between pos1.z and pos2.z), x drawn first.
    static glm::vec3 CalculateRandomPosition(const glm::vec3& pos1, const glm::vec3& pos2);
    // The point at `angle` radians on the circle of `radius` around `center`, in the x/z plane.
    static glm::vec3 RandomPositionFromCircleArea(const glm::vec3& center, float radius, float angle);
    // True when position lies strictly inside the rectangle; pos1 is the corner with the smaller x and the
    // larger z.
    static bool ValidatePoint(const glm::vec3& position, const glm::vec3& pos1, const glm::vec3& pos2);
};

}  // namespace doorzone

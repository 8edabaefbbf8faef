/*
 * Geometry helpers for placing things on the ground plane: they work on x and z, and treat y as
 * fixed or ignore it.
 */
#include <ecs/game/level/LevelUtils.h>

#include <engine/core/Random.h>

#include <cmath>

namespace doorzone {

using engine::core::Random;

glm::vec3 LevelUtils::CalculateRandomPosition(const glm::vec3& pos1, const glm::vec3& pos2) {
    const float x = Random::Range(pos1.x, pos2.x);
    const float z = Random::Range(pos1.z, pos2.z);
    return {x, 0.0f, z};
}

// Draws nothing itself. The angle is in radians, so centre (0, 1, 0), radius 2 and angle 0 give
// (2, 1, 0).
glm::vec3 LevelUtils::RandomPositionFromCircleArea(const glm::vec3& center, float radius, float angle) {
    return {center.x + std::cos(angle) * radius, center.y, center.z + std::sin(angle) * radius};
}

// Expects pos1 at the low x and high z corner, pos2 opposite. Corners (-5, 5) and (5, -5) accept
// (0, 0); swapped, they accept nothing. Points on the border are outside.
bool LevelUtils::ValidatePoint(const glm::vec3& position, const glm::vec3& pos1, const glm::vec3& pos2) {
    return position.x > pos1.x && position.x < pos2.x && position.z < pos1.z && position.z > pos2.z;
}

}  // namespace doorzone

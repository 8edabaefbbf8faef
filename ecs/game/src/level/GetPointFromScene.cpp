/*
 * Looks up named anchor transforms placed in the scene and draws random points in a rectangle
 * between two corner objects. Both methods throw when the scene lacks what they need.
 */
#include <ecs/game/level/GetPointFromScene.h>

#include <ecs/game/level/LevelUtils.h>

#include <stdexcept>

namespace doorzone {

engine::core::Transform& GetPointFromScene::GetPoint(std::string_view key) const {
    for (const Point& point : points) {
        // An entry without a transform is passed over, so a later one with the same key can still
        // match.
        if (point.Key == key && point.Transform != nullptr) {
            return *point.Transform;
        }
    }
    throw std::invalid_argument("No position on scene with key " + std::string(key) + " was found!");
}

glm::vec3 GetPointFromScene::GetRandomPoint() const {
    if (_quadArea == nullptr || _quadArea->point1 == nullptr || _quadArea->point2 == nullptr) {
        throw std::logic_error("[GetPointFromScene] The quad area needs both of its points");
    }
    return LevelUtils::CalculateRandomPosition(_quadArea->point1->position(), _quadArea->point2->position());
}

}  // namespace doorzone

#pragma once

#include <ecs/game/level/QuadArea.h>

#include <engine/core/Behaviour.h>
#include <engine/core/Transform.h>

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace doorzone {

// The game scene's named anchors ("Player", "Chunk", "Car0".."Car5") and its two areas.
class GetPointFromScene : public engine::core::Behaviour {
  public:
    struct Point {
        engine::core::Transform* Transform = nullptr;
        std::string Key;
    };

    QuadArea* _quadArea = nullptr;
    QuadArea* _saveArea = nullptr;
    std::vector<Point> points;

    // The transform of the first point whose key equals `key` (exact, case-sensitive). Throws
    // std::invalid_argument "No position on scene with key <key> was found!" when none has it.
    engine::core::Transform& GetPoint(std::string_view key) const;
    // (x, 0, z) drawn uniformly inside the quad area, x first. Needs both points of the area.
    glm::vec3 GetRandomPoint() const;
    QuadArea* GetSaveArea() const { return _saveArea; }
};

}  // namespace doorzone

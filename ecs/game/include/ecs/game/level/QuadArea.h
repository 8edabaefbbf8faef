#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/Transform.h>
#include <engine/render/Color.h>

namespace doorzone {

// A rectangle of the scene spanned by two points (x and z), outlined in its colour by editor tools.
// Nothing reads it while the game runs.
class QuadArea : public engine::core::Behaviour {
  public:
    engine::core::Transform* point1 = nullptr;
    engine::core::Transform* point2 = nullptr;
    engine::render::Color gizmoColor{0.0f, 1.0f, 0.0f, 1.0f};
};

}  // namespace doorzone

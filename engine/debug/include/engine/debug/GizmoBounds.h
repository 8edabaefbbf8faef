#pragma once

// Screen outlines of colliders: each shape's local box, taken through its object's matrix and projected by
// a camera, becomes the window rectangle that holds it.

#include <functional>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <engine/render/Rect.h>

namespace engine::physics {
class Collider;
}

namespace engine::debug {

// A shape's box in its object's local space.
struct LocalBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
};

// The local box a collider fills (boxes, spheres and capsules; nothing for other shapes).
std::optional<LocalBox> ColliderBox(const physics::Collider& collider);

// Window point of a world point, z the distance in front of the camera (Camera::WorldToScreenPoint).
using ScreenProjection = std::function<glm::vec3(const glm::vec3&)>;

// The window rectangle around the eight projected corners of `box` under `localToWorld`, cut to `screen`;
// nothing when a corner lies closer than `nearDistance` (behind or at the camera, where projection folds
// over), farther than `farDistance`, or the rectangle misses the screen.
std::optional<render::Rect> ProjectBox(const LocalBox& box, const glm::mat4& localToWorld,
                                       const ScreenProjection& project, const render::Rect& screen,
                                       float nearDistance, float farDistance);

}  // namespace engine::debug

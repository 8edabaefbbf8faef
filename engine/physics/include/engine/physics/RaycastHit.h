#pragma once

#include <glm/vec3.hpp>

namespace engine::core {
class Transform;
}

namespace engine::physics {

class Collider;
class Rigidbody;

// What a ray or sweep query met first (or each thing it met, for the "All" queries).
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    // Surface normal at the point, toward the query's origin side.
    glm::vec3 normal{0.0f};
    // From the origin along the direction (for sweeps: how far the shape travelled).
    float distance = 0.0f;

    core::Transform& transform() const;
    Rigidbody* rigidbody() const;
};

// Whether queries see trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

// Every layer.
inline constexpr unsigned kAllLayers = ~0u;

}  // namespace engine::physics

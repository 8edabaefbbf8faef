/*
 * Works out where a collider appears on screen. ColliderBox reduces a shape to a centre and half
 * extents in local space, and ProjectBox takes the eight corners of that box to the window and
 * returns the rectangle around them. Both answer nothing when no outline can be given.
 */
#include <engine/debug/GizmoBounds.h>

#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/SphereCollider.h>

#include <algorithm>
#include <limits>

#include <glm/vec4.hpp>

namespace engine::debug {

std::optional<LocalBox> ColliderBox(const physics::Collider& collider) {
    if (const auto* box = dynamic_cast<const physics::BoxCollider*>(&collider)) {
        return LocalBox{box->center(), box->size() * 0.5f};
    }
    // Spheres grow with the object's largest scale axis; under uneven scale the box is a little short on the
    // others, which an outline can live with.
    if (const auto* sphere = dynamic_cast<const physics::SphereCollider*>(&collider)) {
        return LocalBox{sphere->center(), glm::vec3(sphere->radius())};
    }
    if (const auto* capsule = dynamic_cast<const physics::CapsuleCollider*>(&collider)) {
        glm::vec3 half(capsule->radius());
        // Half the height reaches from the centre to the tip and is not let below the radius:
        // radius 0.5 and height 2 give 1 along the axis, height 0.6 gives 0.5.
        half[static_cast<int>(capsule->direction())] = std::max(capsule->radius(), capsule->height() * 0.5f);
        return LocalBox{capsule->center(), half};
    }
    return std::nullopt;
}

std::optional<render::Rect> ProjectBox(const LocalBox& box, const glm::mat4& localToWorld,
                                       const ScreenProjection& project, const render::Rect& screen,
                                       float nearDistance, float farDistance) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks the sign of one axis: corner 5 is (+1, -1, +1).
        const glm::vec3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                             (corner & 4) != 0 ? 1.0f : -1.0f);
        const glm::vec4 world = localToWorld * glm::vec4(box.center + sign * box.halfExtents, 1.0f);
        const glm::vec3 point = project(glm::vec3(world));
        // Written as a negation so that a NaN depth is rejected too.
        if (!(point.z >= nearDistance && point.z <= farDistance)) {
            return std::nullopt;
        }
        low = glm::min(low, glm::vec2(point));
        high = glm::max(high, glm::vec2(point));
    }
    // Tested before the cut below, which would turn a rectangle off the screen into a negative
    // size.
    if (high.x < screen.x || low.x > screen.Right() || high.y < screen.y || low.y > screen.Bottom()) {
        return std::nullopt;
    }
    // Kept even when flat (a plane seen edge-on is still a line on screen).
    low = glm::max(low, screen.Min());
    high = glm::min(high, screen.Max());
    return render::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine::debug

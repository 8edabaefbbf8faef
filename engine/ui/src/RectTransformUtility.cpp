/*
 * Converts between screen points and rectangles, taking screen x and y directly as world x and y.
 * LocalHit casts a ray along world z onto the rectangle's plane, and the point queries build on
 * its result. Both it and ScreenRect go through GetWorldCorners first, so a layout change made
 * this frame is already counted.
 */
#include <engine/ui/RectTransformUtility.h>

#include <cmath>

#include <glm/glm.hpp>

#include <engine/core/GameObject.h>
#include <engine/ui/RectTransform.h>

namespace engine::ui::RectTransformUtility {

namespace {

std::optional<glm::vec3> LocalHit(RectTransform& rect, glm::vec2 screenPoint) {
    rect.GetWorldCorners();  // brings the chain's positions in step
    const glm::mat4& toLocal = rect.transform().worldToLocalMatrix();
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(screenPoint.x, screenPoint.y, 0.0f, 1.0f));
    // A w of 0 leaves the translation out, as a direction needs.
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    // A rectangle seen edge-on has no single hit point, and the division below would blow up.
    if (std::abs(direction.z) < 1e-6f) {
        return std::nullopt;
    }
    // Solves origin.z + t * direction.z = 0. A negative t is accepted, so planes on either side of
    // z = 0 are hit.
    const float t = -origin.z / direction.z;
    return origin + direction * t;
}

}  // namespace

std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screenPoint) {
    const std::optional<glm::vec3> local = LocalHit(rect, screenPoint);
    if (!local) {
        return std::nullopt;
    }
    return glm::vec2{local->x, local->y};
}

std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(RectTransform& rect, glm::vec2 screenPoint) {
    const std::optional<glm::vec3> local = LocalHit(rect, screenPoint);
    if (!local) {
        return std::nullopt;
    }
    return rect.transform().TransformPoint(*local);
}

// Testing in local space makes this work for rotated and scaled rectangles too.
bool RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screenPoint) {
    const std::optional<glm::vec2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    return local.has_value() && rect.rect().Contains(*local);
}

// The upright box around the four corners; a square of side 100 turned by 45 degrees gives one
// about 141 wide.
Rect ScreenRect(RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    glm::vec2 min{corners[0]};
    glm::vec2 max{corners[0]};
    for (const glm::vec3& corner : corners) {
        min = glm::min(min, glm::vec2{corner});
        max = glm::max(max, glm::vec2{corner});
    }
    return Rect::MinMax(min, max);
}

}  // namespace engine::ui::RectTransformUtility

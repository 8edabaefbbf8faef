#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

// Axis-aligned rectangle in UI space: y grows upwards, (x, y) is the lower-left corner. (The renderer's
// draw rects are top-left based; the canvas converts when it draws.)
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) {
        return Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    }

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Closed on every edge, so a point on a border counts as inside.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui

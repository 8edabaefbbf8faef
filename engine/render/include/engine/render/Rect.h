#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine::render {

// Axis-aligned rectangle. In UI drawing: window units (the same units as mouse events), origin at the
// top-left corner of the window, y growing downwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Empty() const { return width <= 0.0f || height <= 0.0f; }

    // Half-open on the far edges so neighbouring rects never both contain a point.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }

    // Overlap of the two rects; an empty rect (zero size) when they do not meet.
    Rect Intersect(const Rect& o) const {
        const float l = std::max(x, o.x);
        const float t = std::max(y, o.y);
        const float r = std::min(Right(), o.Right());
        const float b = std::min(Bottom(), o.Bottom());
        return Rect{l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine::render

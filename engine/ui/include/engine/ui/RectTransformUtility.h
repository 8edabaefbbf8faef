#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/ui/Rect.h>

namespace engine::ui {

class RectTransform;

// Conversions between screen points (UI space: window units, origin lower-left, y up) and UI elements.
// Screen-space canvases place world space on the screen, so a screen point is a ray along +z through (x, y).
namespace RectTransformUtility {

// The point of the element's plane under the screen point, in the element's local space; nothing when the
// plane is edge-on to the screen.
std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screenPoint);
// The same point in world space.
std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(RectTransform& rect, glm::vec2 screenPoint);
// True when the screen point falls on the element's rectangle (borders included).
bool RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screenPoint);
// The screen-axis bounds of the element's world corners.
Rect ScreenRect(RectTransform& rect);

}  // namespace RectTransformUtility

}  // namespace engine::ui

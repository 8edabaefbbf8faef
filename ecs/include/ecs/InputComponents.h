#pragma once

#include <ecs/SwipeData.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// One-frame input: each input event is a new entity carrying only one of these, so it disappears at the end
// of the frame in which it was raised.
namespace doorzone {

// Screen position of a press on the touch pad.
struct PointerDownComponent {
    glm::vec2 Position{0.0f};
};

// Screen position of a release.
struct PointerUpComponent {
    glm::vec2 Position{0.0f};
};

// Position holds the x and y of the drag's world hit point; Delta stays zero.
struct PointerDragComponent {
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};
};

struct SwipeComponent {
    SwipeData Value;
};

struct RemapPointComponent {
    glm::vec2 Input{0.0f};
    glm::vec3 CubePos{0.0f};
};

}  // namespace doorzone

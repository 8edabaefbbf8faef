#pragma once

#include <glm/vec2.hpp>

namespace engine::input {

// Where a touch is in its life during the current frame.
enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move this frame
    Ended,       // it was lifted this frame (listed for this one frame, then gone)
    Canceled,    // the system took it away (focus lost); listed for this one frame, then gone
};

// One finger on the screen; the mouse's left button acts as one more finger.
struct Touch {
    // Small, stable while the finger is down: the lowest number free when it went down.
    int fingerId = 0;
    // Screen position in window pixels, origin at the bottom-left corner, y up.
    glm::vec2 position{0.0f};
    // Movement since the previous frame (zero in the frame it began).
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine::input

/*
 * Turns a press and release of the main mouse button into one of four swipe directions and invokes
 * onSwipeDetected. Drags that are too short or too diagonal are dropped.
 */
#include <ecs/game/systems/SwipeManager.h>

#include <engine/input/Input.h>

#include <glm/geometric.hpp>

namespace doorzone {

using engine::input::Input;

std::optional<Swipe> SwipeManager::Classify(glm::vec2 from, glm::vec2 to) const {
    const glm::vec2 delta = to - from;
    const float length = glm::length(delta);
    // The zero test protects the division below even when minSwipeLength is 0.
    if (length < minSwipeLength || length == 0.0f) {
        return std::nullopt;
    }
    const glm::vec2 d = delta / length;
    // A component below 0.5 means the drag lies within 30 degrees of the other axis. A drag of
    // (10, 40) normalises to about (0.24, 0.97) and is Up; (30, 40) gives (0.6, 0.8) and matches
    // nothing.
    const bool nearVertical = d.x > -0.5f && d.x < 0.5f;
    const bool nearHorizontal = d.y > -0.5f && d.y < 0.5f;
    if (d.y > 0.0f && nearVertical) {
        return Swipe::Up;
    }
    if (d.y < 0.0f && nearVertical) {
        return Swipe::Down;
    }
    if (nearHorizontal && d.x < 0.0f) {
        return Swipe::Left;
    }
    if (nearHorizontal && d.x > 0.0f) {
        return Swipe::Right;
    }
    return std::nullopt;
}

void SwipeManager::Update() {
    if (Input::GetMouseButtonDown(0)) {
        _firstPressPos = Input::mousePosition();
    } else if (Input::GetMouseButtonUp(0)) {
        _secondPressPos = Input::mousePosition();
        _currentSwipe = _secondPressPos - _firstPressPos;
        if (const std::optional<Swipe> swipe = Classify(_firstPressPos, _secondPressPos)) {
            onSwipeDetected.Invoke(*swipe);
        }
    }
}

}  // namespace doorzone

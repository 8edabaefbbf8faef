#pragma once

#include <ecs/SwipeData.h>

#include <engine/core/Behaviour.h>
#include <engine/input/Touch.h>

#include <glm/vec2.hpp>

#include <functional>

namespace doorzone {

// Turns touches into horizontal swipes for the touch pad: at most one swipe per touch, reported as soon as
// the finger has travelled more than minDistanceForSwipe pixels sideways (or, with
// detectSwipeOnlyAfterRelease, when it is lifted). All touches share one pair of positions.
class SwipeDetector : public engine::core::Behaviour {
  public:
    // Scene values.
    bool detectSwipeOnlyAfterRelease = false;
    float minDistanceForSwipe = 20.0f;

    // Called with Direction true for a swipe toward positive x. Does nothing until set.
    std::function<void(SwipeData)> OnSwipe = [](SwipeData) {};

    // One touch of the frame, in the engine's order (Update feeds every current touch through it).
    void HandleTouch(const engine::input::Touch& touch);

    // The latest touch position.
    glm::vec2 fingerDownPosition{0.0f};
    // Where the current swipe began.
    glm::vec2 fingerUpPosition{0.0f};

  protected:
    void Update() override;

  private:
    void DetectSwipe();

    bool _isSwipeFinished = false;
};

}  // namespace doorzone

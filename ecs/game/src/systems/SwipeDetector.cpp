/*
 * Recognises horizontal swipes from touch input and reports each through OnSwipe with its
 * direction. A touch yields at most one swipe, even when it keeps moving.
 */
#include <ecs/game/systems/SwipeDetector.h>

#include <engine/input/Input.h>

#include <cmath>

namespace doorzone {

using engine::input::TouchPhase;

void SwipeDetector::Update() {
    const int count = engine::input::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        HandleTouch(engine::input::Input::GetTouch(i));
    }
}

void SwipeDetector::HandleTouch(const engine::input::Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        fingerUpPosition = touch.position;
        fingerDownPosition = touch.position;
        _isSwipeFinished = false;
    }
    // In this mode the swipe is reported while the finger is still down, as soon as the distance
    // is enough.
    if (!detectSwipeOnlyAfterRelease && touch.phase == TouchPhase::Moved) {
        fingerDownPosition = touch.position;
        DetectSwipe();
    }
    if (touch.phase == TouchPhase::Ended) {
        fingerDownPosition = touch.position;
        DetectSwipe();
    }
}

void SwipeDetector::DetectSwipe() {
    const float dx = fingerDownPosition.x - fingerUpPosition.x;
    // Only the horizontal distance counts, and it must exceed the minimum. With a minimum of 20, a
    // move of 25 to the right reports true and one of exactly 20 reports nothing.
    if (std::fabs(dx) > minDistanceForSwipe && !_isSwipeFinished) {
        if (OnSwipe) {
            OnSwipe(SwipeData{dx > 0.0f});
        }
        _isSwipeFinished = true;
        fingerUpPosition = fingerDownPosition;
    }
}

}  // namespace doorzone

/*
 * Checks two separate ways of recognising a swipe. SwipeDetector is fed touches one by one and
 * reports left or right through a callback, while SwipeManager classifies a finished gesture from
 * its start and end points and returns a direction or nothing. Both tests run tables of gestures
 * against components on freshly created game objects.
 */
#include <ecs/game/systems/SwipeDetector.h>
#include <ecs/game/systems/SwipeManager.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace doorzone;
using engine::input::Touch;
using engine::input::TouchPhase;

namespace {

// Only phase and position vary. With y left at 100 the gesture is purely horizontal.
Touch At(TouchPhase phase, float x, float y = 100.0f) {
    return Touch{0, {x, y}, {0.0f, 0.0f}, phase};
}

}  // namespace

TEST(SwipeDetector, ReportsOneHorizontalSwipePerTouchPastTheThreshold) {
    struct Row {
        const char* name;
        bool onlyAfterRelease;
        std::vector<Touch> touches;
        std::vector<bool> swipes;  // directions reported, in order
    };
    // The direction is true for right and false for left. In the row with one swipe per touch, the
    // move to 130 reports; the later move to 200 and the lift at 0 are far enough too but stay
    // silent. In the last row the lift at 60 is compared with the start at 100, so the result is
    // left although the finger had gone right to 200.
    const std::vector<Row> rows = {
        {"19 px is not enough", false, {At(TouchPhase::Began, 100), At(TouchPhase::Ended, 119)}, {}},
        {"21 px to the right", false, {At(TouchPhase::Began, 100), At(TouchPhase::Moved, 121)}, {true}},
        {"21 px to the left", false, {At(TouchPhase::Began, 100), At(TouchPhase::Moved, 79)}, {false}},
        {"vertical drag", false, {At(TouchPhase::Began, 100, 0), At(TouchPhase::Moved, 100, 500)}, {}},
        {"one swipe per touch",
         false,
         {At(TouchPhase::Began, 100), At(TouchPhase::Moved, 130), At(TouchPhase::Moved, 200),
          At(TouchPhase::Ended, 0)},
         {true}},
        {"a new touch swipes again",
         false,
         {At(TouchPhase::Began, 100), At(TouchPhase::Moved, 130), At(TouchPhase::Ended, 130),
          At(TouchPhase::Began, 300), At(TouchPhase::Moved, 250)},
         {true, false}},
        {"after release only: moves are ignored",
         true,
         {At(TouchPhase::Began, 100), At(TouchPhase::Moved, 200)},
         {}},
        {"after release only: reported on lift",
         true,
         {At(TouchPhase::Began, 100), At(TouchPhase::Moved, 200), At(TouchPhase::Ended, 60)},
         {false}},
    };
    engine::core::Engine engine;
    for (const Row& row : rows) {
        // A new detector for each row, because some rows stop without lifting the finger and their
        // unfinished touch must not leak into the next one.
        auto& detector = engine::core::GameObject::Create("touchpad").AddComponent<SwipeDetector>();
        detector.detectSwipeOnlyAfterRelease = row.onlyAfterRelease;
        std::vector<bool> seen;
        detector.OnSwipe = [&seen](SwipeData data) { seen.push_back(data.Direction); };
        for (const Touch& touch : row.touches) {
            detector.HandleTouch(touch);
        }
        EXPECT_EQ(seen, row.swipes) << row.name;
    }
}

TEST(SwipeManager, ClassifiesLongEnoughGesturesNearAnAxis) {
    struct Row {
        glm::vec2 to;
        std::optional<Swipe> swipe;
    };
    // Offsets from the start point, with positive y as up. The limit off an axis is 30 degrees: at
    // x = 300 it lies at y = 300 * tan(30) = 173.2, so 173.3 is rejected and 172 still counts as
    // Right.
    const Row rows[] = {
        {{0, 200}, Swipe::Up},     // exactly the minimum length counts
        {{0, 199}, std::nullopt},  // shorter is ignored
        {{0, -300}, Swipe::Down},      {{-300, 0}, Swipe::Left},
        {{300, 10}, Swipe::Right},     {{300, 300}, std::nullopt},  // 45 degrees
        {{300, 173.3f}, std::nullopt},                              // 30 degrees off the x axis
        {{300, 172}, Swipe::Right},                                 // just under 30
    };
    engine::core::Engine engine;
    auto& manager = engine::core::GameObject::Create("swipes").AddComponent<SwipeManager>();
    for (const Row& row : rows) {
        // Starting at (100, 100) instead of the origin makes sure that the displacement is
        // classified and not the end position.
        EXPECT_EQ(manager.Classify({100, 100}, glm::vec2(100, 100) + row.to), row.swipe)
            << row.to.x << "," << row.to.y;
    }
}

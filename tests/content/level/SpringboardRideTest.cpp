#include "LevelScene.h"

#include <content/level/LevelDesign.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>

#include <engine/core/GameObject.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace doorzone;
using doorzone::test::LevelScene;
namespace d = doorzone::content::design;

namespace {

// The first springboard of the level (stored level 3 has three).
glm::vec3 FirstBoard(LevelScene& play) {
    auto boards = play.World().GetFilter<engine::ecs::Inc<SpringboardComponent, PositionComponent>>();
    glm::vec3 first{0.0f, 0.0f, 1e9f};
    for (const uint32_t i : boards) {
        if (boards.Get2(i).Value.z < first.z) {
            first = boards.Get2(i).Value;
        }
    }
    return first;
}

struct Leap {
    float highest = 0.0f;      // the rider's highest point over the board and past it
    float airborneTo = 0.0f;   // the last z, from the board's place, at which the rider was still 5 cm up
    bool locked = false;       // the side lock came on
    float landedY = 1.0f;      // height well past the board
    float cameraLag = 0.0f;    // how far the follow camera stayed below its place over the rider, at most
    float cameraAfter = 0.0f;  // the camera's height over the rider a second past the board
};

// Puts the rider 8 m before the level's first board at `speed`, in its lane or the other one, and rides
// on past it.
Leap RideOver(float speed, bool boardsLane) {
    LevelScene play(LevelScene::Ride(3, 7));
    play.Frames(2);
    const glm::vec3 board = FirstBoard(play);
    auto* view = dynamic_cast<PlayerView*>(play.World().GetOrAdd<LinkComponent>(play.Player()).View);
    const float lane = (board.x > 0.0f) == boardsLane ? 1.0f : -1.0f;
    view->bicycle->SetLocalPosition({lane * 1.75f, 0.0f, 0.0f});
    // The rider's entity holds its place: the view is pinned to it.
    play.World().GetOrAdd<PositionComponent>(play.Player()).Value = {0.0f, 0.0f, board.z - 8.0f};
    play.Frames(2);
    play.Start();
    Leap leap;
    while (play.PlayerPosition().z < board.z + 25.0f && play.windows.empty()) {
        play.World().GetOrAdd<PlayerComponent>(play.Player()).speed = speed;
        play.Frames();
        const glm::vec3 at = play.PlayerPosition();
        leap.highest = std::max(leap.highest, at.y);
        if (at.y > 0.05f) {
            leap.airborneTo = at.z - board.z;
        }
        leap.locked = leap.locked || play.World().Has<NotChangeSideComponent>(play.Player());
        const float cameraY = view->transform().Find("Camera")->localPosition().y;
        leap.cameraLag = std::max(leap.cameraLag, d::kCameraHeight - cameraY);
    }
    leap.landedY = play.PlayerPosition().y;
    play.Frames(60);
    leap.cameraAfter = view->transform().Find("Camera")->localPosition().y;
    EXPECT_TRUE(play.windows.empty()) << "the ride over the board ended";
    return leap;
}

}  // namespace

TEST(SpringboardRide, TheBoardsLaneRidesUpAndLeapsOffTheLipTheOtherLaneStaysOnTheRoad) {
    const float lip = d::kSpringboardFootZ + d::kSpringboardLength;
    for (const float speed : {10.0f, 25.0f, 50.0f}) {
        const Leap on = RideOver(speed, true);
        EXPECT_NEAR(on.highest, d::kSpringboardHeight, 0.1f) << speed;
        // Falling from the lip to 5 cm takes a third of a second: the leap carries on past the board.
        EXPECT_GT(on.airborneTo, lip + 0.25f * speed) << speed;
        EXPECT_TRUE(on.locked) << speed;
        EXPECT_NEAR(on.landedY, 0.0f, 0.05f) << speed;
        // The camera lags the leap, so the rider rises in the picture, and is back in its place after.
        EXPECT_GT(on.cameraLag, 0.2f) << speed;
        EXPECT_NEAR(on.cameraAfter, d::kCameraHeight, 0.02f) << speed;

        const Leap beside = RideOver(speed, false);
        EXPECT_LT(beside.highest, 0.05f) << speed;
        EXPECT_FALSE(beside.locked) << speed;
    }
}

TEST(SpringboardRide, NoPickUpWaitsInABoardsLaneOnItOrOverTheRunUpBeforeIt) {
    LevelScene play(LevelScene::Ride(40, 3));
    play.Frames(3);
    auto boards = play.World().GetFilter<engine::ecs::Inc<SpringboardComponent, PositionComponent>>();
    int shown = 0;
    for (const MoneyView* money : engine::core::FindObjectsOfType<MoneyView>()) {
        if (!money->gameObject().activeInHierarchy()) {
            continue;
        }
        ++shown;
        const glm::vec3 at = money->transform().position();
        for (const uint32_t i : boards) {
            const glm::vec3 board = boards.Get2(i).Value;
            const float foot = board.z + d::kSpringboardFootZ;
            if ((board.x > 0.0f) == (at.x > 0.0f)) {
                EXPECT_FALSE(at.z > foot - d::kPickUpFreeRunUp && at.z < foot + d::kSpringboardLength)
                    << "pick-up at " << at.x << ", " << at.z << "; board at " << board.z;
            }
        }
    }
    EXPECT_GT(shown, 50) << "the level's other pick-ups stay";
}

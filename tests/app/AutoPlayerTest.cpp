#include <app/autoplay/RoadSnapshot.h>
#include <app/autoplay/SidePlanner.h>
#include <app/autoplay/SpeedPlanner.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace doorzone::autoplay {
namespace {

// A straight road with the rider at z 0 on the right at top speed; hazards are placed by offset.
struct Road {
    RoadSnapshot snapshot;

    Road() {
        snapshot.rider.z = 0.0f;
        snapshot.rider.x = 1.75f;
        snapshot.rider.side = 1;
        snapshot.rider.speed = 50.0f;
    }
    Road& Door(int side, float z, bool open) {
        snapshot.doors.push_back({side, z, open});
        return *this;
    }
    // A pick-up of the last door added.
    Road& Pickup(float z) {
        const auto& door = snapshot.doors.back();
        snapshot.pickups.push_back({door.side, z, static_cast<float>(door.side) * 1.77f,
                                    static_cast<int>(snapshot.doors.size()) - 1});
        return *this;
    }
    Road& Board(int side, float z) {
        snapshot.springboards.push_back({side, z});
        return *this;
    }
    Road& Left() {
        snapshot.rider.x = -1.75f;
        snapshot.rider.side = -1;
        return *this;
    }
};

// The bot's own loop on a model road: plan, swipe (the bicycle starts moving two frames later), advance a
// frame. Returns the z at which the bicycle met an open door, or NAN when it rode through.
float RideThrough(RoadSnapshot road, float length) {
    const float dt = road.settings.frame;
    int swipeIn = -1;
    float moveRoad = -1.0f;
    for (int frame = 0; road.rider.z < length; ++frame) {
        const auto decision = SidePlanner::Plan(road);
        if (decision.swipe) {
            road.rider.side = decision.right ? 1 : -1;
            road.rider.moving = true;
            road.rider.moveDone = 0.0f;
            swipeIn = 2;
        }
        const float step = road.rider.speed * dt;
        road.rider.z += step;
        if (swipeIn > 0 && --swipeIn == 0) {
            moveRoad = 0.0f;
        }
        if (moveRoad >= 0.0f) {
            moveRoad += step;
            road.rider.moveDone = std::min(1.0f, moveRoad / 5.0f);
            road.rider.x = SidePlanner::SideChangeX(road, road.rider.side, road.rider.moveDone);
            if (road.rider.moveDone >= 1.0f) {
                road.rider.moving = false;
                moveRoad = -1.0f;
            }
        }
        for (auto& pickup : road.pickups) {
            if (std::abs(pickup.z - road.rider.z) < 1.35f &&
                static_cast<float>(pickup.side) * road.rider.x > 1.02f) {
                road.doors[static_cast<std::size_t>(pickup.door)].open = true;
                pickup.z = -1000.0f;
            }
        }
        for (const auto& door : road.doors) {
            if (door.open && road.rider.z > door.z - 1.0f && road.rider.z < door.z + 1.25f &&
                static_cast<float>(door.side) * road.rider.x > 1.6f) {
                return door.z;
            }
        }
    }
    return NAN;
}

TEST(SidePlanner, StaysWhenNothingIsOpen) {
    Road road;
    road.Door(1, 20.0f, false).Door(-1, 30.0f, false);
    EXPECT_FALSE(SidePlanner::Plan(road.snapshot).swipe);
}

TEST(SidePlanner, LeavesALaneWithAnOpenDoorAheadAtOnce) {
    Road road;
    road.Door(1, 25.0f, true);
    const auto decision = SidePlanner::Plan(road.snapshot);
    EXPECT_TRUE(decision.swipe);
    EXPECT_FALSE(decision.right);
    EXPECT_TRUE(decision.safe);
}

TEST(SidePlanner, TakesThePickUpInItsLaneAndLeavesBeforeItsDoor) {
    Road road;
    road.Door(1, 28.0f, false).Pickup(12.0f);
    EXPECT_FALSE(SidePlanner::Plan(road.snapshot).swipe);
    // Past the pick-up its door is opening: off the lane now.
    road.snapshot.rider.z = 13.5f;
    road.snapshot.doors[0].open = true;
    road.snapshot.pickups.clear();
    const auto decision = SidePlanner::Plan(road.snapshot);
    EXPECT_TRUE(decision.swipe);
    EXPECT_FALSE(decision.right);
}

TEST(SidePlanner, NoSwipeIsSentWhileLockedOrMoving) {
    Road locked;
    locked.Door(1, 40.0f, true);
    locked.snapshot.rider.lockLeft = 10.0f;
    EXPECT_FALSE(SidePlanner::Plan(locked.snapshot).swipe);
    Road moving;
    moving.Door(1, 40.0f, true);
    moving.snapshot.rider.moving = true;
    moving.snapshot.rider.moveDone = 0.3f;
    EXPECT_FALSE(SidePlanner::Plan(moving.snapshot).swipe);
}

TEST(SidePlanner, ReportsADoorNoSideCanPass) {
    Road road;
    road.Door(1, 6.0f, true).Door(-1, 6.0f, true);
    const auto decision = SidePlanner::Plan(road.snapshot);
    EXPECT_FALSE(decision.safe);
    EXPECT_LT(decision.crashAhead, 10.0f);
}

// Rides on the model road: each is a layout that caught an earlier version of the bot.
TEST(SidePlanner, RidesThroughKnownTraps) {
    struct Case {
        const char* name;
        Road road;
    };
    std::vector<Case> cases;
    // Taking the pick-up on the right opens a door; the left lane has its own pick-up for a car at the
    // same place, so the bot must cross after passing it (or leave the right pick-up).
    cases.push_back({"pick-ups on both sides for cars side by side",
                     Road().Door(1, 30.0f, false).Pickup(12.0f).Door(-1, 30.0f, false).Pickup(17.0f)});
    // A springboard locks the side for about 22 m: a pick-up just after it in the same lane would open a
    // door inside the lock.
    cases.push_back({"pick-up and door inside a springboard's lock",
                     Road().Board(1, 10.0f).Door(1, 29.0f, false).Pickup(13.0f).Door(-1, 45.0f, true)});
    cases.push_back(
        {"open doors alternating",
         Road().Door(1, 12.0f, true).Door(-1, 24.0f, true).Door(1, 36.0f, true).Door(-1, 48.0f, true)});
    for (const Case& c : cases) {
        EXPECT_TRUE(std::isnan(RideThrough(c.road.snapshot, 70.0f))) << c.name;
    }
}

TEST(SpeedPlanner, ScooterTurnsAtACrossingAndCrossesTheMiddle) {
    RoadSnapshot road;
    road.zebras = {40.0f};
    RoadSnapshot::Scooter scooter{5.24f, 30.0f, 0.0f, 0};
    const auto path = SpeedPlanner::PredictScooter(road, scooter, 240);
    // It reaches the crossing's trigger after about 1.6 s, turns left and passes the middle about a
    // second later, near the crossing.
    int middle = -1;
    for (std::size_t f = 0; f < path.size(); ++f) {
        if (path[f].x < 0.0f) {
            middle = static_cast<int>(f);
            break;
        }
    }
    ASSERT_GE(middle, 0);
    EXPECT_NEAR(static_cast<float>(middle) / 60.0f, 2.8f, 0.4f);
    EXPECT_NEAR(path[static_cast<std::size_t>(middle)].y, 40.0f, 1.5f);
    // From the left it turns the other way and crosses too.
    RoadSnapshot::Scooter left{-5.24f, 30.0f, 0.0f, 0};
    const auto leftPath = SpeedPlanner::PredictScooter(road, left, 240);
    EXPECT_TRUE(std::any_of(leftPath.begin(), leftPath.end(), [](const glm::vec2& p) { return p.x > 0.0f; }));
    // One held in the middle (blocked by another) stays there.
    RoadSnapshot::Scooter held{-0.2f, 40.0f, 90.0f, RoadSnapshot::Scooter::kTurnsAtNone, true};
    EXPECT_FLOAT_EQ(SpeedPlanner::PredictScooter(road, held, 60).back().x, -0.2f);
    // A scooter that started inside the trigger never turns there.
    RoadSnapshot::Scooter inside{5.24f, 39.0f, 0.0f, 1};
    EXPECT_GT(SpeedPlanner::PredictScooter(road, inside, 120).back().x, 5.0f);
}

TEST(SpeedPlanner, KeepsTopSpeedWithNoScooterInTheWay) {
    RoadSnapshot road;
    road.rider.speed = 50.0f;
    road.scooters.push_back({5.24f, 60.0f, 0.0f, RoadSnapshot::Scooter::kTurnsAtNone});
    const auto decision = SpeedPlanner::Plan(road, 50.0f);
    EXPECT_TRUE(decision.safe);
    EXPECT_FLOAT_EQ(decision.target, 50.0f);
}

TEST(SpeedPlanner, ChangesSpeedToMissAScooterCrossingWhereTheRiderWouldBe) {
    RoadSnapshot road;
    road.rider.speed = 30.0f;
    // Crossing the middle at z 45 after 1.5 s, when a rider holding 30 m/s gets there; at 50 m/s the
    // rider is past before the scooter reaches the middle.
    road.scooters.push_back({7.5f, 45.0f, -90.0f, RoadSnapshot::Scooter::kTurnsAtNone});
    const auto hold = SpeedPlanner::PredictRider(road, 30.0f, 120);
    const auto path = SpeedPlanner::PredictScooter(road, road.scooters[0], 120);
    bool meets = false;
    for (std::size_t f = 0; f < path.size(); ++f) {
        meets = meets || (std::abs(path[f].x) < SpeedPlanner::kBandX && std::abs(path[f].y - hold[f]) < 1.5f);
    }
    ASSERT_TRUE(meets) << "the layout no longer puts the scooter in the rider's way";
    const auto decision = SpeedPlanner::Plan(road, 30.0f);
    EXPECT_TRUE(decision.safe);
    EXPECT_NE(decision.target, 30.0f);
}

TEST(SpeedPlanner, AScooterCrossingThroughAPickUpOpensItsDoor) {
    RoadSnapshot road;
    road.zebras = {40.0f};
    road.doors.push_back({1, 55.0f, false});
    road.pickups.push_back({1, 40.0f, 1.77f, 0});
    road.scooters.push_back({5.24f, 33.0f, 0.0f, 0});
    SpeedPlanner::ApplyScooterPaths(road);
    EXPECT_TRUE(road.pickups.empty());
    EXPECT_TRUE(road.doors[0].open);
}

}  // namespace
}  // namespace doorzone::autoplay

#include "LevelScene.h"

#include <ecs/SystemKinds.h>
#include <ecs/game/systems/GameSchedule.h>

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

using namespace doorzone;
using doorzone::test::LevelScene;

namespace {

// How a scripted ride ended.
struct Outcome {
    std::string window;         // the first window requested: "Fail", "GameWin", or empty
    std::int64_t frame = 0;     // when it was requested
    std::int64_t endFrame = 0;  // the frame in which the crash or the gate stopped the rider
    std::size_t windowRequests = 0;
    std::int32_t money = 0;
    std::int32_t multiplier = 0;
    float z = 0.0f;
    std::int64_t vibrations = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Start at frame 10, press every `pressEvery` frames and never swipe, until a window is requested; then
// ride on for 5 s to see that nothing else is requested.
Outcome RideStraight(std::int32_t level, std::uint32_t seed, int pressEvery, int maxFrames = 4000) {
    LevelScene play(LevelScene::Ride(level, seed));
    play.Frames(10);
    play.Start();
    Outcome outcome;
    auto& world = play.World();
    for (int f = 0; f < maxFrames && play.windows.empty(); ++f) {
        if (f % pressEvery == 0) {
            play.Press();
        }
        play.Frames();
        if (outcome.endFrame == 0 && world.Has<StopComponent>(play.Player())) {
            outcome.endFrame = LevelScene::Frame();
        }
    }
    play.Frames(300);
    if (!play.windows.empty()) {
        outcome.window = play.windows.front().name;
        outcome.frame = play.windows.front().frame;
    }
    outcome.windowRequests = play.windows.size();
    outcome.money = world.GetOrAdd<MoneyComponent>(play.Player()).Value;
    outcome.multiplier =
        world.Has<XComponent>(play.Player()) ? world.GetOrAdd<XComponent>(play.Player()).Value : 0;
    outcome.z = play.PlayerPosition().z;
    outcome.vibrations = play.Vibrations();
    return outcome;
}

}  // namespace

TEST(LevelScenario, TheInstallerBindsTheWholeScheduleInOrder) {
    LevelScene play(LevelScene::Ride(1));
    std::vector<std::type_index> boundUpdates;
    for (IEcsUpdateSystem* system : play.Container().ResolveAll<IEcsUpdateSystem>()) {
        boundUpdates.emplace_back(typeid(*system));
    }
    std::vector<std::type_index> boundInits;
    for (engine::ecs::IInitSystem* system : play.Container().ResolveAll<engine::ecs::IInitSystem>()) {
        boundInits.emplace_back(typeid(*system));
    }
    EXPECT_EQ(boundUpdates, GameSchedule::UpdateOrder());
    EXPECT_EQ(boundInits, GameSchedule::InitOrder());
    EXPECT_FALSE(boundUpdates.empty() || boundInits.empty());
}

TEST(LevelScenario, ANewLevelWaitsForStartThenReleasesThePlayerAndScooters) {
    LevelScene play(LevelScene::Ride(5));
    play.Frames();  // spawns the level
    const glm::vec3 start = play.PlayerPosition();
    for (int i = 0; i < 60; ++i) {
        play.Press();
        play.Swipe(false);
        play.Frames();
    }
    EXPECT_TRUE(play.speeds.empty());
    EXPECT_EQ(play.Vibrations(), 0);
    EXPECT_NEAR(play.PlayerPosition().z, start.z, 1e-3f);
    EXPECT_FLOAT_EQ(play.Speed(), 10.0f);
    const auto scooters = play.World().GetFilter<engine::ecs::Inc<ScooterComponent>>();
    ASSERT_EQ(scooters.GetEntitiesCount(), 10u);
    EXPECT_TRUE(play.World().Has<PositionComponent>(scooters.GetEntity(0)));

    play.Start();
    play.Frames();
    EXPECT_FALSE(play.World().Has<PositionComponent>(play.Player()));
    EXPECT_FALSE(play.World().Has<RotationComponent>(play.Player()));
    for (const uint32_t i : scooters) {
        EXPECT_FALSE(play.World().Has<PositionComponent>(scooters.GetEntity(i)));
    }
    play.Frames(60);
    EXPECT_GT(play.PlayerPosition().z, start.z + 9.0f);
    EXPECT_EQ(play.speeds.back(), 10);
}

TEST(LevelScenario, AStraightRideEndsTheSameWayEveryRun) {
    struct Row {
        std::uint32_t seed;
        const char* window;
        int delay;  // frames from the stop to the window: the 3 s camera move or the 3.5 s win scene
    };
    // With these seeds the rider's lane holds a pick-up (whose car door then opens in its way), or none.
    for (const Row row : {Row{7, "Fail", 179}, Row{11, "Fail", 179}, Row{2, "GameWin", 209}}) {
        const Outcome first = RideStraight(0, row.seed, 6);
        EXPECT_EQ(first, RideStraight(0, row.seed, 6)) << row.seed;
        EXPECT_EQ(first.window, row.window) << row.seed;
        EXPECT_EQ(first.windowRequests, 1u) << row.seed;
        EXPECT_EQ(first.frame - first.endFrame, row.delay) << row.seed;
        if (first.window == std::string("GameWin")) {
            EXPECT_GT(first.multiplier, 0) << row.seed;
            EXPECT_GT(first.z, 266.0f) << row.seed;  // past the ramp
        } else {
            EXPECT_GT(first.money, 0) << row.seed;  // the pick-up that opened the door
            EXPECT_LT(first.z, 266.0f) << row.seed;
        }
    }
}

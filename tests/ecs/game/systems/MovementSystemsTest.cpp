#include "GameplayRig.h"

#include <gtest/gtest.h>

using namespace doorzone;
using doorzone::test::GameplayRig;

TEST(GameStageSystem, ANewLevelIsPausedDropsInputAndPublishesNoSpeedUntilStart) {
    GameplayRig rig;
    const glm::vec3 start = rig.playerView->transform().position();
    for (int i = 0; i < 30; ++i) {
        rig.Press();
        rig.Swipe(false);
        rig.Frames();
    }
    EXPECT_TRUE(rig.speeds.empty());
    EXPECT_FLOAT_EQ(rig.Speed(), 10.0f);
    EXPECT_FLOAT_EQ(rig.BicycleX(), 1.75f);
    EXPECT_EQ(rig.Vibrations(), 0);
    EXPECT_NEAR(rig.playerView->transform().position().z, start.z, 1e-4f);
    // Dropped, not delayed: nothing is left for the first Play frame.
    EXPECT_TRUE(rig.world->GetFilter<engine::ecs::Inc<PointerDownComponent>>().IsEmpty());

    const auto scooter = rig.AddScooter(-5.24f, 100.0f);
    rig.Start();
    EXPECT_FALSE(rig.world->Has<PositionComponent>(rig.player));
    EXPECT_FALSE(rig.world->Has<RotationComponent>(rig.player));
    EXPECT_FALSE(rig.world->Has<PositionComponent>(scooter.entity));
    EXPECT_EQ(EcsExtensions::GetStage(*rig.world), EGameStage::Play);
    rig.Frames(60);
    EXPECT_GT(rig.playerView->transform().position().z, start.z + 9.0f);
    // Scooters ride along their facing at half the minimum speed.
    EXPECT_NEAR(scooter.view->transform().position().z, 100.0f + 5.0f * 61.0f / 60.0f, 0.2f);
}

TEST(GameStageSystem, TwoRequestsInOneFrameCommitTheLast) {
    GameplayRig rig;
    rig.RequestStage(EGameStage::Play);
    rig.RequestStage(EGameStage::Pause);
    rig.Frames();
    EXPECT_EQ(EcsExtensions::GetStage(*rig.world), EGameStage::Pause);
    // StartGameSystem saw only the Pause request: the player is still pinned.
    EXPECT_TRUE(rig.world->Has<PositionComponent>(rig.player));
    EXPECT_FALSE(rig.world->Has<ChangeStageComponent>(rig.stage));
}

TEST(MoveForwardAndSpeedUpSystems, DecayPressesClampAndThePublishedSpeed) {
    struct Row {
        const char* name;
        float startSpeed;
        int framesWithoutPress;
        int pressesInOneFrame;
        float speedAfter;        // after the press frame
        std::int32_t published;  // the last SignalSpeed
    };
    const Row rows[] = {
        // 3 per second of decay; the minimum holds.
        {"decay", 20.0f, 60, 0, 20.0f - 3.0f * 61.0f / 60.0f, 16},
        {"decay stops at minSpeed", 12.0f, 120, 0, 10.0f, 10},
        // The press frame skips the decay and adds 2 per press after the forward step published.
        {"one press", 10.0f, 0, 1, 12.0f, 10},
        {"three presses in one frame", 10.0f, 0, 3, 16.0f, 10},
        // Above the cap until the next frame's clamp.
        {"press at the cap", 50.0f, 0, 2, 54.0f, 50},
        {"truncated", 10.9f + 3.0f / 60.0f, 0, 0, 10.9f, 10},
    };
    for (const Row& row : rows) {
        GameplayRig rig;
        rig.Start();
        rig.world->GetOrAdd<PlayerComponent>(rig.player).speed = row.startSpeed;
        rig.speeds.clear();
        rig.Frames(row.framesWithoutPress);
        for (int i = 0; i < row.pressesInOneFrame; ++i) {
            rig.Press();
        }
        rig.Frames();
        EXPECT_NEAR(rig.Speed(), row.speedAfter, 1e-3f) << row.name;
        ASSERT_FALSE(rig.speeds.empty()) << row.name;
        EXPECT_EQ(rig.speeds.back(), row.published) << row.name;
        EXPECT_EQ(rig.Vibrations(), row.pressesInOneFrame) << row.name;
    }
}

TEST(MoveForwardAndSpeedUpSystems, TheNextFrameClampsAndPressesEndAfterTheRamp) {
    GameplayRig rig;
    rig.Start();
    rig.world->GetOrAdd<PlayerComponent>(rig.player).speed = 49.0f;
    rig.Press();
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.Speed(), 51.0f);
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.Speed(), 50.0f);  // decayed to 50.95, then clamped
    EXPECT_EQ(rig.speeds.back(), 50);

    rig.world->GetOrAdd<OnFinishComponent>(rig.player);
    const std::size_t published = rig.speeds.size();
    const float before = rig.Speed();
    rig.Press();
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.Speed(), before);     // no speed-up, no decay in a press frame
    EXPECT_EQ(rig.speeds.size(), published);  // no speed signal past the ramp
    EXPECT_EQ(rig.LastVibration(), 5);        // the press still vibrates
}

TEST(MoveSideSystem, ChangeTimingAtSpeed10And20) {
    struct Row {
        float speed;
        int frames;  // the side change lasts (0.5 / speed) * 10 s
    };
    for (const Row row : {Row{10.0f, 30}, Row{20.0f, 15}}) {
        GameplayRig rig;
        rig.settings->speedSub = 0.0f;
        rig.Start();
        rig.world->GetOrAdd<PlayerComponent>(rig.player).speed = row.speed;
        rig.Swipe(false);
        rig.Frames();
        EXPECT_TRUE(rig.world->Has<IsMovingSideComponent>(rig.player)) << row.speed;
        // Moves at once: the ease-out covers ground in the first frame.
        EXPECT_LT(rig.BicycleX(), 1.75f - 0.1f) << row.speed;
        // Halfway the bicycle leans into the change (its top toward -x) with the rider on it, while the
        // object carrying the trigger box stays upright; it is upright again when the change ends.
        rig.Frames(row.frames / 2 - 1);
        EXPECT_LT(rig.playerView->lean->up().x, -0.15f) << row.speed;
        EXPECT_NEAR(rig.playerView->bicycle->up().x, 0.0f, 1e-5f) << row.speed;
        EXPECT_LT(rig.playerView->ded->up().x, -0.15f) << row.speed;
        rig.Frames(row.frames - row.frames / 2 - 1);
        EXPECT_TRUE(rig.world->Has<IsMovingSideComponent>(rig.player)) << row.speed;
        rig.Frames();
        EXPECT_FLOAT_EQ(rig.BicycleX(), -1.75f) << row.speed;
        EXPECT_NEAR(rig.playerView->lean->up().x, 0.0f, 1e-3f) << row.speed;
        rig.Frames();
        EXPECT_FALSE(rig.world->Has<IsMovingSideComponent>(rig.player)) << row.speed;
    }
}

TEST(MoveSideSystem, ASwipeDuringAChangeIsLostAndTheSpringboardLocks) {
    GameplayRig rig;
    rig.settings->speedSub = 0.0f;
    rig.Start();
    rig.Swipe(false);
    rig.Frames(10);
    rig.Swipe(true);  // during the change: lost
    rig.Frames(25);
    EXPECT_FLOAT_EQ(rig.BicycleX(), -1.75f);
    rig.Swipe(true);  // after it completes: works
    rig.Frames(31);
    EXPECT_FLOAT_EQ(rig.BicycleX(), 1.75f);

    const engine::ecs::Entity springboard = rig.world->NewEntity();
    rig.world->GetOrAdd<SpringboardComponent>(springboard);
    rig.Raise<SpringboardEventComponent>(springboard);
    rig.Frames();
    EXPECT_TRUE(rig.world->Has<NotChangeSideComponent>(rig.player));
    EXPECT_EQ(rig.LastVibration(), 50);
    rig.Swipe(false);
    rig.Frames(31);
    EXPECT_FLOAT_EQ(rig.BicycleX(), 1.75f);  // locked
    // The lock lasts the tilt: (0.5 / 10) * 10 + 2 * (50 / 10) / 6 s = 2.1667 s = 130 frames.
    rig.Frames(130 - 32 - 1);
    EXPECT_TRUE(rig.world->Has<NotChangeSideComponent>(rig.player));
    rig.Frames(2);
    EXPECT_FALSE(rig.world->Has<NotChangeSideComponent>(rig.player));
    rig.Swipe(false);
    rig.Frames(31);
    EXPECT_FLOAT_EQ(rig.BicycleX(), -1.75f);
}

TEST(EducationSystem, FirstLevelTimelineAndNothingElsewhere) {
    struct Sample {
        int frame;  // frames after the start press
        bool sideShown;
        bool tapShown;
        EGameStage stage;
    };
    GameplayRig rig(0);
    // The hint handler: the last signal of a frame decides the hint and requests the stage.
    bool side = false;
    bool tap = false;
    rig.container.Resolve<engine::di::SignalBus>().Subscribe<SignalEducation>([&](const SignalEducation& s) {
        switch (s.Value) {
            case EEducationType::Side:
                side = true;
                rig.RequestStage(EGameStage::Pause);
                break;
            case EEducationType::Tap:
                tap = true;
                rig.RequestStage(EGameStage::Pause);
                break;
            case EEducationType::CloseSide:
                side = false;
                rig.RequestStage(EGameStage::Play);
                break;
            case EEducationType::CloseTap:
                tap = false;
                rig.RequestStage(EGameStage::Play);
                break;
        }
    });
    rig.Frames(10);
    EXPECT_TRUE(rig.hints.empty());  // nothing before the start button
    rig.RequestStage(EGameStage::Play);
    rig.playerData.GetData().isEducationStarted = true;
    // Frame time summed in floats can land a hair under a threshold in its own frame, so the samples sit one
    // frame either side of 4, 8 and 12 s.
    const Sample samples[] = {
        {1, true, false, EGameStage::Pause},   {239, true, false, EGameStage::Pause},
        {241, false, false, EGameStage::Play}, {479, false, false, EGameStage::Play},
        {481, false, true, EGameStage::Pause}, {719, false, true, EGameStage::Pause},
        {721, false, false, EGameStage::Play}, {900, false, false, EGameStage::Play},
    };
    int frame = 0;
    for (const Sample& sample : samples) {
        rig.Frames(sample.frame - frame);
        frame = sample.frame;
        EXPECT_EQ(side, sample.sideShown) << sample.frame;
        EXPECT_EQ(tap, sample.tapShown) << sample.frame;
        // The request made by this frame's signals is committed in this frame.
        EXPECT_EQ(EcsExtensions::GetStage(*rig.world), sample.stage) << sample.frame;
    }
}

TEST(EducationSystem, NothingOnOtherLevels) {
    GameplayRig rig(3);
    rig.playerData.GetData().isEducationStarted = true;
    rig.Start();
    rig.Frames(300);
    EXPECT_TRUE(rig.hints.empty());
}

TEST(GameStageSystem, AZeroTimeScaleFreezesTheRideAndItsTweens) {
    GameplayRig rig(0);
    rig.playerData.GetData().isEducationStarted = true;
    rig.Start();
    rig.RequestStage(EGameStage::Play);  // stand in for the closed hint
    rig.world->GetOrAdd<PlayerComponent>(rig.player).speed = 20.0f;
    auto& education = rig.container.Resolve<EducationSystem>();
    rig.Swipe(false);
    rig.Frames(3);
    const float x = rig.BicycleX();
    const float speed = rig.Speed();
    const float hintClock = education.timer();
    const float z = rig.playerView->transform().position().z;

    engine::core::Time::SetTimeScale(0.0f);  // the in-game menu's pause
    rig.Frames(120);
    EXPECT_FLOAT_EQ(rig.BicycleX(), x);
    EXPECT_FLOAT_EQ(rig.Speed(), speed);
    EXPECT_FLOAT_EQ(education.timer(), hintClock);
    EXPECT_NEAR(rig.playerView->transform().position().z, z, 1e-4f);

    engine::core::Time::SetTimeScale(1.0f);
    rig.Frames(30);
    EXPECT_FLOAT_EQ(rig.BicycleX(), -1.75f);
    EXPECT_LT(rig.Speed(), speed);
}

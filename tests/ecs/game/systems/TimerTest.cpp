/*
 * Checks the arithmetic of Timer values, then drives GameTimerSystem with a real engine clock. The
 * plain Timer tests need no world, while the system tests share a TimerRig, whose Build has to run
 * before Frame because it creates the entities and initialises the group. A frame steps the engine
 * first and runs the group second, so the system works against a clock that has just advanced.
 * Results come back on two paths: the time kept in the system itself, and a listener that receives
 * each reported second.
 */
#include <ecs/Components.h>
#include <ecs/game/systems/GameTimerSystem.h>

#include <engine/core/Engine.h>
#include <engine/ecs/SystemGroup.h>
#include <engine/ecs/World.h>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace doorzone;

TEST(Timer, IncrementRoundsToMillisecondsAndWraps) {
    struct Row {
        float seconds;
        std::int32_t hours, minutes, secs;
        const char* text;
    };
    // Rounding happens in milliseconds before the split: 59.9996 s is 59999.6 ms and becomes
    // 60000, which carries into the minute, while 59.9994 s becomes 59999 ms and keeps 59 whole
    // seconds.
    const Row rows[] = {
        {59.9996f, 0, 1, 0, "01 : 00"},  // rounds up to 60.000 s
        {59.9994f, 0, 0, 59, "00 : 59"}, {3661.0f, 1, 1, 1, "01 : 01"},
        {90000.0f, 1, 0, 0, "00 : 00"},  // 25 h: days are dropped
        {0.0f, 0, 0, 0, "00 : 00"},      {187.0f, 0, 3, 7, "03 : 07"},
    };
    for (const Row& row : rows) {
        // The nines show that Increment replaces all three fields instead of adding to them: 187 s
        // gives 3 min 7 s and 0 h.
        Timer timer(9, 9, 9);
        timer.Increment(row.seconds);
        EXPECT_EQ(timer, Timer(row.minutes, row.secs, row.hours)) << row.seconds;
        EXPECT_EQ(timer.ToString(), row.text) << row.seconds;
        // ToInt leaves the hours out, so 3661 s gives 1 * 60 + 1 = 61.
        EXPECT_EQ(timer.ToInt(), row.minutes * 60 + row.secs) << row.seconds;
    }
}

TEST(Timer, ConstructorOrderValuesAndEquality) {
    const Timer t(2, 3, 4);  // minutes, seconds, hours
    EXPECT_EQ(t.Minutes, 2);
    EXPECT_EQ(t.Seconds, 3);
    EXPECT_EQ(t.Hours, 4);
    // Unlike ToInt, ToFloat includes the hours: 14400 + 120 + 3 = 14523.
    EXPECT_FLOAT_EQ(t.ToFloat(), 4 * 3600 + 2 * 60 + 3);
    EXPECT_EQ(t.ToInt(), 123);
    EXPECT_TRUE(t.Equals(Timer(2, 3, 0)));  // hours ignored
    EXPECT_FALSE(t.Equals(Timer(2, 4, 4)));
    EXPECT_EQ(Timer::Zero(), Timer(0, 0, 0));
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(Timer::Max(), Timer(max, max, max));
}

namespace {

// The timer system twice in the group, as the schedule holds it (init and update roles).
struct TimerRig {
    engine::core::Engine engine{engine::core::EngineConfig{}};
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world};
    GameTimerSystem timer;
    engine::ecs::Entity stage;
    std::vector<std::int32_t> ticks;

    // A negative multiplier adds no MultiplierComponent, which is a different case from a
    // component holding 0. The entities must exist before group.Init, which takes over the start
    // value of the timer.
    void Build(bool withTimerEntity, Timer start = Timer::Zero(), std::int32_t multiplier = -1) {
        stage = world.NewEntity();
        world.GetOrAdd<GameStageComponent>(stage).Value = EGameStage::Pause;
        if (withTimerEntity) {
            const engine::ecs::Entity e = world.NewEntity();
            world.GetOrAdd<TimerComponent>(e).Value = start;
            if (multiplier >= 0) {
                world.GetOrAdd<MultiplierComponent>(e).Value = multiplier;
            }
            // The callback keeps a pointer to this rig, so the rig must stay at its address after
            // Build.
            world.GetOrAdd<ListenerComponent<Timer>>(e).Action = [this](Timer t) {
                ticks.push_back(t.ToInt());
            };
        }
        group.Add(timer).Add(timer).OneFrame<TimerTickEventComponent>();
        group.Init();
    }

    // One engine frame (advances the clock) and one pass of the group.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            group.Run();
        }
    }

    void SetStage(EGameStage s) { world.GetOrAdd<GameStageComponent>(stage).Value = s; }
    // Reads the first match without a check, so it needs a rig built with a timer entity.
    Timer Value() { return world.GetFilter<engine::ecs::Inc<TimerComponent>>().Get1(0).Value; }
};

}  // namespace

TEST(GameTimerSystem, CountsGameTimeOnlyInPlayAndTicksOnEachNewSecond) {
    TimerRig f;
    f.Build(true);
    f.Frame(120);  // paused: nothing counted, nothing ticked
    EXPECT_EQ(f.timer.timer(), 0.0f);
    EXPECT_TRUE(f.ticks.empty());

    f.SetStage(EGameStage::Play);
    f.Frame(60);
    // 60 frames of 1/60 s make 1 s although the system is in the group twice, so a pass counts the
    // frame's time once. The tolerance covers the float sum.
    EXPECT_NEAR(f.timer.timer(), 1.0f, 1e-4f);
    EXPECT_EQ(f.Value(), Timer(0, 1, 0));
    // The restored timer set the cached second at 0, so the first tick is the change to 1.
    EXPECT_EQ(f.ticks, (std::vector<std::int32_t>{1}));
}

TEST(GameTimerSystem, MultiplierScalesTheCountAndZeroCountsAsOne) {
    struct Row {
        std::int32_t multiplier;  // -1: no MultiplierComponent
        float afterOneSecond;
    };
    for (const Row row : {Row{3, 3.0f}, Row{0, 1.0f}, Row{-1, 1.0f}}) {
        TimerRig f;
        f.Build(true, Timer::Zero(), row.multiplier);
        f.SetStage(EGameStage::Play);
        f.Frame(60);
        EXPECT_NEAR(f.timer.timer(), row.afterOneSecond, 1e-3f) << row.multiplier;
    }
}

TEST(GameTimerSystem, RestoredTimerContinuesAndARequestInDayEndRestarts) {
    TimerRig f;
    f.Build(true, Timer(1, 30, 0));
    // 1 min 30 s is restored as 90 s. The cached second is 90 as well, so 90 is not taken for a
    // new second.
    EXPECT_FLOAT_EQ(f.timer.timer(), 90.0f);
    EXPECT_EQ(f.timer.cacheSecond(), 90);

    f.SetStage(EGameStage::DayEnd);
    // The stage still reads DayEnd and the change to Play is only a request, yet one pass with
    // both in place drops the 90 s.
    f.world.GetOrAdd<ChangeStageComponent>(f.stage).Value = EGameStage::Play;
    f.Frame();
    EXPECT_EQ(f.timer.timer(), 0.0f);
}

TEST(GameTimerSystem, ATimerCreatedAfterInitTicksOnItsFirstCountedFrame) {
    TimerRig f;
    f.Build(false);
    f.SetStage(EGameStage::Play);
    f.Frame(30);
    EXPECT_EQ(f.timer.timer(), 0.0f);  // nothing to count on

    auto& world = f.world;
    const engine::ecs::Entity late = world.NewEntity();
    world.GetOrAdd<TimerComponent>(late);
    std::vector<std::int32_t> seconds;
    // The event is read inside the callback because it has been removed by the time the pass ends.
    world.GetOrAdd<ListenerComponent<Timer>>(late).Action = [&](Timer) {
        seconds.push_back(world.GetOrAdd<TimerTickEventComponent>(late).Second);
    };
    f.Frame();
    EXPECT_EQ(seconds, (std::vector<std::int32_t>{0}));      // even at 0 s
    EXPECT_FALSE(world.Has<TimerTickEventComponent>(late));  // one-frame
    f.Frame(60);
    // 61 counted frames make about 1.017 s, so the whole second changes just once more.
    EXPECT_EQ(seconds, (std::vector<std::int32_t>{0, 1}));
}

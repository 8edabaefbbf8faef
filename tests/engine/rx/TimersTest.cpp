/*
 * Runs the timer and frame streams on a simulated frame loop and checks the exact frames in which
 * they emit. The expected values rest on 60 frames to the second, so 0.5 s is frame 30. Streams
 * are subscribed first and frames are run afterwards, which makes frame 1 the earliest possible
 * emission. Restart gives a test a new engine with its frame count back at the beginning, and work
 * pending in the old engine is dropped.
 */
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/rx/Subject.h>
#include <engine/rx/Timers.h>

#include "EngineFixture.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace engine::rx {
namespace {

using Frames = std::vector<std::int64_t>;

class Timers : public testing::EngineTest {
  protected:
    // Frames in which `stream` emitted during `frames` frames, subscribed before the first frame.
    template <class T>
    Frames EmitFrames(const Observable<T>& stream, int frames) {
        // The subscription keeps a reference to this local and is not disposed here. After an
        // endless stream, call Restart before running more frames, or the callback would write to
        // a vector that is gone.
        Frames seen;
        stream.Subscribe([&seen](const T&) { seen.push_back(Frame()); });
        RunFrames(frames);
        return seen;
    }
};

TEST_F(Timers, FireOnExactFramesFromBeforeTheFirstFrame) {
    struct Case {
        const char* name;
        // A factory rather than a stream, so that each observable is built after the Restart of
        // its own case.
        std::function<Observable<Unit>()> stream;
        Frames expected;
    };
    const std::vector<Case> cases = {
        {"NextFrame", [] { return NextFrame(); }, {1}},
        {"NextFrameEnd", [] { return NextFrame(FrameCountType::EndOfFrame); }, {1}},
        {"TimerFrame3", [] { return TimerFrame(3).AsUnit(); }, {3}},
        {"TimerFrame0", [] { return TimerFrame(0).AsUnit(); }, {1}},
        {"TimerFrameEnd2", [] { return TimerFrame(2, FrameCountType::EndOfFrame).AsUnit(); }, {2}},
        {"IntervalFrame2", [] { return IntervalFrame(2).Take(3).AsUnit(); }, {2, 4, 6}},
        {"EveryUpdate", [] { return EveryUpdate().Take(3).AsUnit(); }, {1, 2, 3}},
        {"EveryEndOfFrame", [] { return EveryEndOfFrame().Take(2).AsUnit(); }, {1, 2}},
        {"Timer0.5s", [] { return Timer(0.5).AsUnit(); }, {30}},
        {"Timer1s", [] { return Timer(1.0).AsUnit(); }, {60}},
        {"Interval0.25s", [] { return Interval(0.25).Take(3).AsUnit(); }, {15, 30, 45}},
    };
    for (const auto& c : cases) {
        Restart();
        // 80 frames reach past the latest expected emission, frame 60, so a late or repeated one
        // would show up.
        EXPECT_EQ(EmitFrames(c.stream(), 80), c.expected) << c.name;
    }
}

TEST_F(Timers, SubscribedDuringUpdateCountFromThatFrame) {
    Frames next, end, zero, stages;
    // The hook runs in the Update stage of frame 5. EndOfFrame is still ahead in that frame, so
    // that variant and the zero timer fire in frame 5, while plain NextFrame waits for frame 6.
    engine().AddFrameHook(core::FrameStage::Update, [&] {
        if (Frame() != 5) {
            return;
        }
        NextFrame().Subscribe([&] {
            next.push_back(Frame());
            stages.push_back(static_cast<std::int64_t>(engine().stage()));
        });
        NextFrame(FrameCountType::EndOfFrame).Subscribe([&] {
            end.push_back(Frame());
            stages.push_back(static_cast<std::int64_t>(engine().stage()));
        });
        Timer(0).Subscribe([&] { zero.push_back(Frame()); });
    });
    RunFrames(10);
    EXPECT_EQ(next, Frames{6});
    EXPECT_EQ(end, Frames{5});
    EXPECT_EQ(zero, Frames{5});
    // The order follows from the frames: the end of frame 5 comes before the Routines stage of
    // frame 6.
    EXPECT_EQ(stages, (Frames{static_cast<std::int64_t>(core::FrameStage::EndOfFrame),
                              static_cast<std::int64_t>(core::FrameStage::Routines)}));
}

TEST_F(Timers, ScaledAndUnscaledSeconds) {
    // At half speed, 0.5 scaled seconds take 60 frames instead of 30.
    core::Time::SetTimeScale(0.5f);
    Frames scaled, unscaled;
    Timer(0.5).Subscribe([&] { scaled.push_back(Frame()); });
    Timer(0.5, TimeMode::Unscaled).Subscribe([&] { unscaled.push_back(Frame()); });
    RunFrames(70);
    EXPECT_EQ(scaled, Frames{60});
    EXPECT_EQ(unscaled, Frames{30});
}

TEST_F(Timers, DisposingCancelsAndReleasesTheWork) {
    // A baseline, so the check does not depend on the scheduler being empty at the start.
    const auto before = FrameScheduler::Main().PendingCount();
    bool fired = false;
    auto timer = Timer(0.1).Subscribe([&] { fired = true; });
    auto every = EveryUpdate().Subscribe([] {});
    RunFrames(2);
    timer.Dispose();
    every.Dispose();
    // The timer was due at frame 6, well within these frames.
    RunFrames(20);
    EXPECT_FALSE(fired);
    EXPECT_EQ(FrameScheduler::Main().PendingCount(), before);
}

TEST_F(Timers, ThrottleAndDelayFollowTheFrameLoop) {
    EXPECT_EQ(EmitFrames(EveryUpdate().ThrottleFirstFrame(3), 8), (Frames{1, 4, 7}));
    Restart();
    // The 0.105 s window is 6.3 frames: opened at frame 1 it ends at 7.3, so frame 8 is next, then
    // 14.3 gives 15.
    EXPECT_EQ(EmitFrames(EveryUpdate().ThrottleFirst(0.105), 16), (Frames{1, 8, 15}));
    Restart();
    EXPECT_EQ(EmitFrames(NextFrame().DelayFrame(2), 6), Frames{3});
}

TEST_F(Timers, AThrowingSubscriberKeepsItsTimerAndTheFrameLoopRunning) {
    core::LogCapture log;
    int ticks = 0;
    IntervalFrame(1).Subscribe([&ticks](std::int64_t) {
        ++ticks;
        throw std::runtime_error("tick failed");
    });
    RunFrames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(log.Contains("tick failed", spdlog::level::err));
}

TEST_F(Timers, PendingWorkDiesWithItsEngine) {
    bool fired = false;
    Timer(0.5).Subscribe([&] { fired = true; });
    Restart();
    // Twice the 30 frames the timer needed.
    RunFrames(60);
    EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace engine::rx

/*
 * Checks coroutines that the engine resumes as it steps through frames. Each co_await parks a
 * routine until its condition holds, and the tests log frame numbers or count steps to see when it
 * went on. A routine can await another, which hands back both its end and its exception.
 * StartRoutine returns a handle that stops the routine, and a PendingCount of 0 shows that the
 * scheduler holds nothing more.
 */
#include <engine/core/Log.h>
#include <engine/rx/Routine.h>

#include "EngineFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

using Frames = std::vector<std::int64_t>;
using Routines = testing::EngineTest;

Routine WaitTwoFrames(Frames& log) {
    co_await WaitForFrames{2};
    log.push_back(core::Time::frameCount());
}

// The coroutine stores references, not copies, so log and flag must outlive it.
Routine EveryWait(Frames& log, const bool& flag) {
    log.push_back(core::Time::frameCount());
    co_await WaitForNextFrame{};
    log.push_back(core::Time::frameCount());
    co_await WaitForFrames{3};
    log.push_back(core::Time::frameCount());
    co_await WaitForSeconds{0.5};
    log.push_back(core::Time::frameCount());
    co_await WaitUntil{[&flag] { return flag; }};
    log.push_back(core::Time::frameCount());
    co_await WaitTwoFrames(log);
    log.push_back(core::Time::frameCount());
    // Waits that are already over cost no frame, so the last entry repeats 42.
    co_await WaitForFrames{0};
    co_await WaitWhile{[] { return false; }};
    log.push_back(core::Time::frameCount());
}

TEST_F(Routines, WaitsEndOnExactFrames) {
    Frames log;
    bool flag = false;
    engine().AddFrameHook(core::FrameStage::Update,
                          [&flag] { flag = flag || core::Time::frameCount() == 40; });
    // Traced: 0 at the start, 1 after one frame, 4 after three more, 34 after 30 steps of 1/60 s,
    // 40 when the hook sets the flag, and 42 after the child's two frames.
    StartRoutine(EveryWait(log, flag));
    RunFrames(50);
    // Start runs at once; seconds follow the 1/60 s step; the child's end resumes the parent in that step.
    EXPECT_EQ(log, (Frames{0, 1, 4, 34, 40, 42, 42, 42}));
}

Routine Failing() {
    co_await WaitForNextFrame{};
    throw std::runtime_error("routine broke");
}

Routine Catching(std::string& caught) {
    try {
        co_await Failing();
    } catch (const std::exception& e) {
        caught = e.what();
    }
}

TEST_F(Routines, ExceptionsAreLoggedOrReachTheAwaitingRoutine) {
    core::LogCapture log;
    std::string caught;
    // Nobody awaits this one, so its exception can only go to the log; the next one is caught by
    // its parent.
    StartRoutine(Failing());
    StartRoutine(Catching(caught));
    RunFrames(3);
    EXPECT_TRUE(log.Contains("routine broke", spdlog::level::err));
    EXPECT_EQ(caught, "routine broke");
    EXPECT_EQ(FrameScheduler::Main().PendingCount(), 0u);
}

// The first step runs inside StartRoutine, before self has been assigned, so stopAt must be above
// 1 for the routine to stop itself.
Routine Counting(int& steps, Disposable& self, int stopAt) {
    for (;;) {
        ++steps;
        if (steps == stopAt) {
            // The body still runs on to the co_await below and is not resumed from there.
            self.Dispose();
        }
        co_await WaitForNextFrame{};
    }
}

TEST_F(Routines, DisposingStopsARoutineEvenFromInsideIt) {
    int outer = 0;
    Disposable outerHandle;
    outerHandle = StartRoutine(Counting(outer, outerHandle, 100));
    RunFrames(3);
    outerHandle.Dispose();
    RunFrames(3);
    // One step at the start and three from the frames; the frames after Dispose add none.
    EXPECT_EQ(outer, 4);

    int inner = 0;
    Disposable innerHandle;
    innerHandle = StartRoutine(Counting(inner, innerHandle, 3));
    RunFrames(6);
    EXPECT_EQ(inner, 3);
    EXPECT_EQ(FrameScheduler::Main().PendingCount(), 0u);
}

TEST_F(Routines, ALambdaRoutineKeepsItsCaptures) {
    auto result = std::make_shared<std::vector<int>>();
    // The coroutine reads its captures from the lambda object, a temporary here, so StartRoutine
    // has to keep that object alive until the routine ends.
    StartRoutine([result, values = std::vector<int>{1, 2, 3}]() -> Routine {
        for (int v : values) {
            co_await WaitForNextFrame{};
            result->push_back(v);
        }
    });
    RunFrames(4);
    EXPECT_EQ(*result, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace engine::rx

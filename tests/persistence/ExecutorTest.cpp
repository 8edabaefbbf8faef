/*
 * Exercises DefaultSeparateThreadExecutor, which runs a job on a low-priority thread of its own
 * and hands the result to a continuation on the main thread while the engine is stepped. The tests
 * hold jobs back with atomics, so the order of events is forced rather than timed. What a
 * continuation writes can be a plain variable, because the main thread also reads it.
 */
#include "Support.h"

#include <persistence/DefaultSeparateThreadExecutor.h>

#include <engine/core/Log.h>
#include <engine/core/Time.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace doorzone {
namespace {

using Executors = testing::EngineTest;

bool RunsAtLowestPriority() {
    // Linux keeps the nice value per thread, so the kernel's thread id is asked about here; 19 is
    // the lowest priority there is.
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))) == 19;
}

TEST_F(Executors, JobRunsOnItsOwnLowPriorityThreadAndResultComesBackOnTheMainThread) {
    DefaultSeparateThreadExecutor<std::string> executor;
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> release{false};
    // This and lowPriority need no atomics: the job writes them before it returns, and the test
    // reads them only after the continuation has run.
    std::thread::id jobThread;
    bool lowPriority = false;
    std::string result;
    std::thread::id continuationThread;
    std::int64_t continuationFrame = -1;

    executor.Execute(
        [&] {
            jobThread = std::this_thread::get_id();
            lowPriority = RunsAtLowestPriority();
            while (!release.load()) {
                std::this_thread::yield();
            }
            return std::string("done");
        },
        [&](std::string text) {
            result = std::move(text);
            continuationThread = std::this_thread::get_id();
            continuationFrame = engine::core::Time::frameCount();
        });
    // The job still spins on release, so these frames must pass without a result. An Execute that
    // waited for its job would never have got this far.
    engine().Step();
    engine().Step();
    EXPECT_TRUE(result.empty());
    release = true;
    ASSERT_TRUE(StepUntil([&] { return !result.empty(); }));
    EXPECT_EQ(result, "done");
    EXPECT_NE(jobThread, main);
    EXPECT_TRUE(lowPriority);
    EXPECT_EQ(continuationThread, main);
    EXPECT_GT(continuationFrame, 2);
}

TEST_F(Executors, JobsOfOneExecutorRunSideBySide) {
    DefaultSeparateThreadExecutor<> executor;
    std::atomic<int> started{0};
    int finished = 0;
    for (int i = 0; i < 2; ++i) {
        executor.Execute(
            [&] {
                ++started;
                // Each job waits for the other to start. If they were queued one behind the other,
                // the first would spin at started == 1 and finished would never reach 2.
                while (started.load() < 2) {
                    std::this_thread::yield();
                }
            },
            [&] { ++finished; });
    }
    EXPECT_TRUE(StepUntil([&] { return finished == 2; }));
}

TEST_F(Executors, FailingJobIsLoggedAndSkipsItsContinuation) {
    DefaultSeparateThreadExecutor<int> executor;
    engine::core::LogCapture log;
    bool called = false;
    executor.Execute([]() -> int { throw std::runtime_error("disk on fire"); }, [&](int) { called = true; });
    ASSERT_TRUE(StepUntil([&] { return log.Contains("disk on fire", spdlog::level::err); }));
    // One more frame gives a wrongly queued continuation the chance to show itself.
    engine().Step();
    EXPECT_FALSE(called);
}

TEST_F(Executors, DisposeDropsTheLatestContinuationButTheJobFinishes) {
    DefaultSeparateThreadExecutor<> executor;
    std::atomic<bool> release{false};
    std::atomic<bool> jobEnded{false};
    bool called = false;
    executor.Execute(
        [&] {
            while (!release.load()) {
                std::this_thread::yield();
            }
            jobEnded = true;
        },
        [&] { called = true; });
    engine().Step();
    // The job is still held by release, so its continuation cannot have run yet.
    executor.Dispose();
    release = true;
    // The job uses release and jobEnded from this stack frame, so it has to end before the test
    // returns.
    ASSERT_TRUE(WaitForBackgroundJobs(std::chrono::seconds(60)));
    EXPECT_TRUE(jobEnded);
    for (int i = 0; i < 3; ++i) {
        engine().Step();
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace doorzone

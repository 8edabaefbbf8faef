/*
 * Steps a headless engine through fixed frames and checks when timers and delayed actions fire on
 * its game clock. Each test gets a fresh engine whose clock starts at 0, so expected times can be
 * written as plain numbers. RunSeconds moves the clock, while a Recorder or a local vector
 * collects what was called and when.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <engine/core/Engine.h>
#include <engine/core/Time.h>
#include <rimoutils/IntervalTimeManager.h>
#include <rimoutils/ScheduledExecutorService.h>

namespace RimoUtils {
namespace {

using engine::core::Time;

// Headless frames of a quarter second, so whole seconds fall exactly on frames.
class TimingTest : public ::testing::Test {
  protected:
    static engine::core::EngineConfig Quarter() {
        engine::core::EngineConfig config;
        config.fixedDeltaTime = 0.25;
        return config;
    }
    // The factor 4 is the inverse of the 0.25 s frame set in Quarter() and must change with it.
    // The product is cut to whole frames: 1.5 s gives 6.
    void RunSeconds(double seconds) { engine.Run(static_cast<std::int64_t>(seconds * 4.0)); }

    engine::core::Engine engine{Quarter()};
};

// What a countdown published: (game time, remaining seconds), and the times of Elapsed.
struct Recorder {
    explicit Recorder(IntervalTimeManager& timer) {
        // Both lambdas keep this, so a Recorder must stay where it was built and the timer must
        // not publish after it is gone.
        timer.RemainTimeUpdated().Subscribe(
            [this](TimeSpan left) { values.emplace_back(Time::timeAsDouble(), left.count()); });
        timer.Elapsed().Subscribe([this] { elapsed.push_back(Time::timeAsDouble()); });
    }
    std::vector<std::pair<double, double>> values;
    std::vector<double> elapsed;
};

TEST_F(TimingTest, CountdownPublishesEverySecondThenElapses) {
    struct Row {
        double start;
        std::vector<std::pair<double, double>> values;
        double elapsedAt;
    };
    // Values go out at once and then once a second until one at or below zero was published;
    // Elapsed follows a second later. From 2.5 the last value is -0.5 at second 3, not clamped to
    // 0, and the end comes at second 4.
    for (const Row& row : {Row{3.0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}, 4.0}, Row{0.0, {{0, 0}}, 1.0},
                           Row{2.5, {{0, 2.5}, {1, 1.5}, {2, 0.5}, {3, -0.5}}, 4.0}}) {
        SCOPED_TRACE(row.start);
        IntervalTimeManager timer;
        Recorder recorder(timer);
        // The rows share one running clock, so times are compared relative to t0; the second row
        // starts at 6.0.
        const double t0 = Time::timeAsDouble();
        timer.StartTimer(TimeSpan(row.start));
        RunSeconds(row.elapsedAt + 2.0);
        ASSERT_EQ(recorder.values.size(), row.values.size());
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            EXPECT_DOUBLE_EQ(recorder.values[i].first - t0, row.values[i].first);
            EXPECT_DOUBLE_EQ(recorder.values[i].second, row.values[i].second);
        }
        ASSERT_EQ(recorder.elapsed.size(), 1u);
        EXPECT_DOUBLE_EQ(recorder.elapsed[0] - t0, row.elapsedAt);
    }
}

TEST_F(TimingTest, RestartReplacesTheRunningCountdown) {
    IntervalTimeManager timer;
    Recorder recorder(timer);
    timer.StartTimer(TimeSpan(5.0));
    RunSeconds(1.5);
    timer.StartTimer(TimeSpan(1.0));
    RunSeconds(6.0);
    // The restart at 1.5 publishes its own start value at once. A surviving first countdown would
    // have added 3 at second 2.
    const std::vector<std::pair<double, double>> expected{{0, 5}, {1, 4}, {1.5, 1}, {2.5, 0}};
    EXPECT_EQ(recorder.values, expected);
    EXPECT_EQ(recorder.elapsed, std::vector<double>{3.5});
}

TEST_F(TimingTest, ElapsedMayStartTheNextCountdown) {
    IntervalTimeManager timer;
    Recorder recorder(timer);
    int rounds = 0;
    timer.Elapsed().Subscribe([&] {
        // Allows one restart from inside the handler: the first round ends at 2.0, the second runs
        // from there to 4.0.
        if (++rounds < 2) {
            timer.StartTimer(TimeSpan(1.0));
        }
    });
    timer.StartTimer(TimeSpan(1.0));
    RunSeconds(8.0);
    EXPECT_EQ(recorder.elapsed, (std::vector<double>{2.0, 4.0}));
}

TEST_F(TimingTest, ScheduledActionsRunOnceAfterTheirDelayUnlessDisposed) {
    ScheduledExecutorService scheduler;
    std::vector<std::pair<int, double>> runs;
    scheduler.Schedule([&] { runs.emplace_back(1, Time::timeAsDouble()); }, 1.0f);
    scheduler.Schedule([&] { runs.emplace_back(2, Time::timeAsDouble()); }, 0.5f);
    scheduler.Schedule(nullptr, 0.5f);
    scheduler.Schedule([&] { runs.emplace_back(3, Time::timeAsDouble()); }, 3.0f);
    RunSeconds(2.0);
    EXPECT_EQ(runs, (std::vector<std::pair<int, double>>{{2, 0.5}, {1, 1.0}}));
    EXPECT_EQ(scheduler.PendingCount(), 1u) << "fired timers are forgotten";

    // At 2.0 s action 3 still waits for 3.0 s. Dispose drops it and turns later Schedule calls
    // into no-ops, which the run up to 5.0 s confirms.
    scheduler.Dispose();
    scheduler.Schedule([&] { runs.emplace_back(4, Time::timeAsDouble()); }, 0.0f);
    RunSeconds(3.0);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(TimingTest, EmptySchedulerRunsAtOnce) {
    ScheduledExecutorServiceEmpty scheduler;
    int runs = 0;
    // The action runs inside Schedule itself; no frame is stepped and the 10 s delay is ignored.
    scheduler.Schedule([&] { ++runs; }, 10.0f);
    EXPECT_EQ(runs, 1);
    scheduler.Schedule(nullptr, 1.0f);
}

}  // namespace
}  // namespace RimoUtils

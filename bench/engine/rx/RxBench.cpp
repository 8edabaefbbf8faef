/*
 * Times pushing a value through a subject to ten subscribers, and an engine frame that drives many
 * live streams. The second benchmark needs the engine and then the frame scheduler in place before
 * it subscribes, since Engine::Step is what advances the streams.
 */
#include <engine/core/Engine.h>
#include <engine/rx/Subject.h>
#include <engine/rx/Timers.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_SubjectOnNextTenSubscribers(benchmark::State& state) {
    engine::rx::Subject<int> subject;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        subject.Subscribe([&sum](int v) { sum += v; });
    }
    int value = 0;
    for (auto _ : state) {
        subject.OnNext(++value);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SubjectOnNextTenSubscribers);

// One headless frame with 1,000 live frame timers and every-update streams.
void BM_FrameWithThousandTimers(benchmark::State& state) {
    engine::core::Engine engine;
    engine::rx::FrameScheduler::Initialize();
    // Holds the subscriptions for the whole run; 500 rounds add two each, which makes the 1,000.
    std::vector<engine::rx::Disposable> subscriptions;
    std::int64_t ticks = 0;
    for (int i = 0; i < 500; ++i) {
        subscriptions.push_back(engine::rx::EveryUpdate().Subscribe([&ticks](std::int64_t) { ++ticks; }));
        subscriptions.push_back(engine::rx::Interval(0.5).Subscribe([&ticks](std::int64_t) { ++ticks; }));
    }
    for (auto _ : state) {
        engine.Step();
    }
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameWithThousandTimers);

}  // namespace

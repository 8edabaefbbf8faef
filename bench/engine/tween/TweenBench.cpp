/*
 * Times the tween manager with 1,000 targets: endless float tweens, endless position tweens, and
 * short sequences that are built and played out in each iteration. The manager is created before
 * any tween and advanced by calling Update with a fixed 1/60 s, so the engine itself is never
 * stepped and the result does not depend on real time.
 */
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/tween/Tweens.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60.0;

// 1,000 endless float tweens advanced by one frame; the time reported is per frame.
void BM_FloatTweensPerFrame(benchmark::State& state) {
    engine::core::Engine engine;
    engine::tween::TweenManager manager;
    std::vector<float> values(kTweens, 0.0f);
    for (float& value : values) {
        // Getter and setter hold a reference to one element of values, so the vector must not grow
        // or shrink while the tweens run.
        engine::tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
            .SetLoops(-1, engine::tween::LoopType::Yoyo)
            .SetEase(engine::tween::Ease::InOutSine);
    }
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = kTweens;
}
BENCHMARK(BM_FloatTweensPerFrame)->Unit(benchmark::kMicrosecond);

// 1,000 endless local-position tweens on 1,000 scene objects, one frame each.
void BM_PositionTweensPerFrame(benchmark::State& state) {
    engine::core::Engine engine;
    engine::tween::TweenManager manager;
    for (int i = 0; i < kTweens; ++i) {
        engine::core::Transform& t = engine::core::GameObject::Create("mover").transform();
        engine::tween::LocalMove(t, {1.0f, 2.0f, static_cast<float>(i)}, 1.0f)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
    }
    state.counters["tweens"] = kTweens;
}
BENCHMARK(BM_PositionTweensPerFrame)->Unit(benchmark::kMicrosecond);

// 1,000 short rotation tweens in sequences, as gameplay builds them: created, played to the end, released.
void BM_SequencesCreatedAndPlayed(benchmark::State& state) {
    engine::core::Engine engine;
    engine::tween::TweenManager manager;
    std::vector<engine::core::Transform*> targets;
    for (int i = 0; i < kTweens; ++i) {
        targets.push_back(&engine::core::GameObject::Create("door").transform());
    }
    for (auto _ : state) {
        // Each sequence holds two rotations that play one after the other, so an iteration creates
        // 1,000 sequences with 2,000 rotations.
        for (engine::core::Transform* t : targets) {
            engine::tween::NewSequence()
                .Append(engine::tween::Rotate(*t, {0.0f, 166.0f, 0.0f}, 0.1f))
                .Append(engine::tween::Rotate(*t, {0.0f, 132.0f, 0.0f}, 0.1f));
        }
        // Two rotations of 0.1 s take 0.2 s, which is 12 frames of 1/60 s. The 13th frame covers
        // rounding, so the sequences reach their end before the next iteration starts new ones on
        // the same targets.
        for (int frame = 0; frame < 13; ++frame) {
            manager.Update(kFrame, kFrame);
        }
    }
    // This counter kind multiplies 13 by the iteration count and divides by the elapsed time, so
    // it shows frames per second, with the building of the sequences included in the time.
    state.counters["frames"] = benchmark::Counter(13.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SequencesCreatedAndPlayed)->Unit(benchmark::kMicrosecond);

}  // namespace

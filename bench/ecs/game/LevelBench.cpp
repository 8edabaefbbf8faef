#include "LevelScene.h"

#include <ecs/UidGenerator.h>
#include <ecs/game/level/GameInitializeSystem.h>

#include <engine/ecs/SystemGroup.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace doorzone::test {
namespace {

// CreateLevel of level 100 (210 chunks, every car slot filled, 100 springboards, 105 scooters) into a
// world that already holds one level.
void BM_CreateLevel100(benchmark::State& state) {
    LevelScene::Options options;
    options.level = 100;
    LevelScene scene(options);
    for (auto _ : state) {
        state.PauseTiming();
        UidGenerator::Clear();
        engine::di::DiContainer container("bench", &scene.context->Container());
        engine::ecs::World world;
        auto system = container.Instantiate<GameInitializeSystem>();
        engine::ecs::SystemGroup group(world);
        group.Add(*system);
        group.Init();
        state.ResumeTiming();
        system->CreateLevel();
        benchmark::DoNotOptimize(world.GetEntitiesCount());
        state.PauseTiming();
        group.Destroy();
        world.Destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateLevel100)->Unit(benchmark::kMicrosecond);

// The first frame of a level: every scene object is instantiated, linked, registered and placed.
// `us_per_spawn` (per spawned entity) stays flat from level 10 to 1000 when spawning is linear.
void BM_FirstFrameSpawn(benchmark::State& state) {
    std::size_t spawned = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelScene::Options options;
        options.level = static_cast<std::int32_t>(state.range(0));
        auto scene = std::make_unique<LevelScene>(options);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scene->Frames(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        spawned = scene->World().GetEntitiesCount();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["entities"] = static_cast<double>(spawned);
    state.counters["us_per_entity"] =
        seconds * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(spawned);
}
BENCHMARK(BM_FirstFrameSpawn)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace doorzone::test

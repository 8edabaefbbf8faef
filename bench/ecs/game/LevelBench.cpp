#include "LevelFixture.h"

#include <ecs/UidGenerator.h>
#include <ecs/game/level/GameInitializeSystem.h>

#include <engine/ecs/SystemGroup.h>

#include <benchmark/benchmark.h>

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

// The first frame of level 100: every scene object is instantiated, linked, registered and placed.
void BM_FirstFrameSpawnLevel100(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LevelScene::Options options;
        options.level = 100;
        auto scene = std::make_unique<LevelScene>(options);
        state.ResumeTiming();
        scene->Frames(1);
        state.PauseTiming();
        benchmark::DoNotOptimize(scene->World().GetEntitiesCount());
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameSpawnLevel100)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace doorzone::test

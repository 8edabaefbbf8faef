/*
 * Measures how fast a reactive system consumes events. An iteration puts one event on each entity
 * and runs the group once, so both adding and consuming are timed.
 */
#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

#include <engine/ecs/SystemGroup.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using engine::ecs::Entity;

// Consumes hit events the way a gameplay system does: one virtual Execute per event, trigger removed.
class HitCounter : public doorzone::ReactiveSystem<doorzone::TimerTickEventComponent> {
  public:
    int64_t sum = 0;

  protected:
    void Execute(Entity entity) override { sum += entity.Get<doorzone::TimerTickEventComponent>().Second; }
};

void BM_ReactiveSystemConsume(benchmark::State& state) {
    const int64_t n = state.range(0);
    engine::ecs::World world;
    std::vector<Entity> entities;
    for (int64_t i = 0; i < n; ++i) {
        entities.push_back(world.NewEntity());
        // Leaves the entity with a component after its event is removed, so the same entities
        // serve all iterations.
        world.GetOrAdd<doorzone::PositionComponent>(entities.back());
    }
    HitCounter system;
    engine::ecs::SystemGroup group(world);
    group.Add(system);
    group.Init();
    for (auto _ : state) {
        for (const Entity e : entities) {
            // A value of 1 turns the sum into a count of handled events.
            world.GetOrAdd<doorzone::TimerTickEventComponent>(e).Second = 1;
        }
        group.Run();
    }
    // With 10000 entities and 3 iterations the sum must be 30000, with no event left over.
    if (system.sum != n * static_cast<int64_t>(state.iterations()) ||
        world.GetComponentsCount<doorzone::TimerTickEventComponent>() != 0) {
        state.SkipWithError("events were not all consumed");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReactiveSystemConsume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

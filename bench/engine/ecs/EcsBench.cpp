/*
 * Times basic operations of the ECS world over n entities, where n is the benchmark argument:
 * walking a filter, adding and deleting components, creating and destroying entities, and
 * consuming events. Most runs start from SetupEntities, which gives entity i the position (i, i,
 * i), so the expected end state can be computed. After its timed loop each benchmark compares the
 * world with that state and calls SkipWithError on a mismatch, so a broken operation is reported
 * as an error and not as a good time. The two event benchmarks share Emit and CheckConsumed and
 * differ only in how the events are removed.
 */
#include <engine/ecs/SystemGroup.h>
#include <engine/ecs/World.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace engine::ecs;

namespace {

struct Position {
    float x, y, z;
};
struct Velocity {
    float x, y, z;
};
struct Tag {
    int v;
};
struct HitEvent {
    int v;
};

std::vector<Entity> SetupEntities(World& world, int64_t n) {
    std::vector<Entity> entities;
    entities.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        const Entity e = world.NewEntity();
        const auto f = static_cast<float>(i);
        world.GetOrAdd<Position>(e) = Position{f, f, f};
        entities.push_back(e);
    }
    return entities;
}

void BM_Walk2(benchmark::State& state) {
    const int64_t n = state.range(0);
    World world;
    const std::vector<Entity> entities = SetupEntities(world, n);
    for (const Entity e : entities) {
        world.GetOrAdd<Velocity>(e) = Velocity{1, 2, 3};
    }
    auto filter = world.GetFilter<Inc<Position, Velocity>>();
    for (auto _ : state) {
        // The index is a position within the filter, not an entity; Get1 and Get2 follow the order
        // of the types in Inc, so here they give Position and Velocity.
        for (const uint32_t i : filter) {
            Position& p = filter.Get1(i);
            const Velocity& v = filter.Get2(i);
            p.x += v.x;
            p.y += v.y;
            p.z += v.z;
        }
        // Makes the compiler treat the written positions as observed, so it can't merge or drop
        // whole walks.
        benchmark::ClobberMemory();
    }
    // After k walks with velocity (1, 2, 3), entity i must stand at (i + k, i + 2k, i + 3k). With
    // n = 1000 the samples are entities 0, 500 and 999; after 10 walks entity 500 is at (510, 520,
    // 530). The exact comparison relies on float holding whole numbers exactly up to 2^24.
    const auto k = static_cast<float>(state.iterations());
    for (const int64_t i : {int64_t{0}, n / 2, n - 1}) {
        const Position& p = world.GetOrAdd<Position>(entities[static_cast<size_t>(i)]);
        const auto f = static_cast<float>(i);
        if (p.x != f + k || p.y != f + 2 * k || p.z != f + 3 * k) {
            state.SkipWithError("the walk did not move every entity");
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Walk2)->Arg(1000)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_AddDel(benchmark::State& state) {
    const int64_t n = state.range(0);
    World world;
    const std::vector<Entity> entities = SetupEntities(world, n);
    int v = 0;
    bool ok = true;
    for (auto _ : state) {
        ++v;
        for (const Entity e : entities) {
            world.GetOrAdd<Tag>(e).v = v;
        }
        // The count is taken between the two loops, when each entity should carry a tag. A failure
        // sticks in ok until the check after the timed loop, which then finds no tags left and all
        // n positions untouched.
        ok = ok && world.GetComponentsCount<Tag>() == static_cast<uint32_t>(n);
        for (const Entity e : entities) {
            world.Del<Tag>(e);
        }
    }
    if (!ok || world.GetComponentsCount<Tag>() != 0 ||
        world.GetComponentsCount<Position>() != static_cast<uint32_t>(n)) {
        state.SkipWithError("tags were not added and removed on every entity");
    }
    // Each pass does one add and one delete per entity, hence the factor of two.
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_AddDel)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_CreateDestroy(benchmark::State& state) {
    const int64_t n = state.range(0);
    World world;
    std::vector<Entity> entities;
    entities.reserve(static_cast<size_t>(n));
    for (auto _ : state) {
        // clear() keeps the reserved capacity, so the vector does not allocate inside the timed
        // loop. It also means the handles of the last pass are still there for the check below.
        entities.clear();
        for (int64_t i = 0; i < n; ++i) {
            const Entity e = world.NewEntity();
            const auto f = static_cast<float>(i);
            world.GetOrAdd<Position>(e) = Position{f, f, f};
            entities.push_back(e);
        }
        for (const Entity e : entities) {
            world.Destroy(e);
        }
    }
    // Stays true only if none of the last pass's handles is still alive after Destroy.
    bool stale = true;
    for (const Entity e : entities) {
        stale = stale && !world.IsAlive(e);
    }
    if (world.GetComponentsCount<Position>() != 0 || world.GetEntitiesCount() != 0 || !stale) {
        state.SkipWithError("entities were not all destroyed");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateDestroy)->Arg(100000)->Unit(benchmark::kMicrosecond);

void Emit(World& world, const std::vector<Entity>& entities) {
    for (const Entity e : entities) {
        world.GetOrAdd<HitEvent>(e) = HitEvent{1};
    }
}

// Each event carries the value 1, so every iteration must add exactly n to the sum: three
// iterations over 10,000 entities give 30,000. A missed event makes the sum too small and one seen
// twice makes it too large. The Position count shows that removing events left the other component
// in place.
void CheckConsumed(benchmark::State& state, World& world, int64_t sum, int64_t n) {
    if (sum != n * static_cast<int64_t>(state.iterations()) || world.GetComponentsCount<HitEvent>() != 0 ||
        world.GetComponentsCount<Position>() != static_cast<uint32_t>(n)) {
        state.SkipWithError("events were not all consumed");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ReactiveConsume_Remove(benchmark::State& state) {
    const int64_t n = state.range(0);
    World world;
    const std::vector<Entity> entities = SetupEntities(world, n);
    std::vector<Entity> handled;
    handled.reserve(static_cast<size_t>(n));
    auto filter = world.GetFilter<Inc<HitEvent>>();
    int64_t sum = 0;
    for (auto _ : state) {
        Emit(world, entities);
        handled.clear();
        for (const uint32_t i : filter) {
            sum += filter.Get1(i).v;
            // Entities are only collected here and lose their event in a second loop, so the
            // filter's contents do not change while it is being walked.
            handled.push_back(filter.GetEntity(i));
        }
        for (const Entity e : handled) {
            world.Del<HitEvent>(e);
        }
    }
    CheckConsumed(state, world, sum, n);
}
BENCHMARK(BM_ReactiveConsume_Remove)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ReactiveConsume_Clear(benchmark::State& state) {
    const int64_t n = state.range(0);
    World world;
    const std::vector<Entity> entities = SetupEntities(world, n);
    std::vector<Entity> handled;
    handled.reserve(static_cast<size_t>(n));
    auto filter = world.GetFilter<Inc<HitEvent>>();
    SystemGroup removers(world);
    // Removal is registered once for the whole component type, and Run() at the end of each
    // iteration takes the place of the per-entity Del calls. Events left behind would be counted
    // by CheckConsumed.
    removers.OneFrame<HitEvent>();
    removers.Init();
    int64_t sum = 0;
    for (auto _ : state) {
        Emit(world, entities);
        for (const uint32_t i : filter) {
            sum += filter.Get1(i).v;
        }
        removers.Run();
    }
    CheckConsumed(state, world, sum, n);
}
BENCHMARK(BM_ReactiveConsume_Clear)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_GetOrAdd(benchmark::State& state) {
    const int64_t n = state.range(0);
    World world;
    const std::vector<Entity> entities = SetupEntities(world, n);
    for (auto _ : state) {
        for (const Entity e : entities) {
            // SetupEntities has already added Position, so this takes the path where the component
            // exists.
            world.GetOrAdd<Position>(e).x += 1;
        }
    }
    // After k passes the first entity's x is k and the last one's is n - 1 + k, while its y is
    // still n - 1. A component replaced by a fresh one would lose those starting values.
    const auto k = static_cast<float>(state.iterations());
    const Position& first = world.GetOrAdd<Position>(entities.front());
    const Position& last = world.GetOrAdd<Position>(entities.back());
    const auto lastIndex = static_cast<float>(n - 1);
    if (world.GetComponentsCount<Position>() != static_cast<uint32_t>(n) || first.x != k ||
        last.x != lastIndex + k || last.y != lastIndex) {
        state.SkipWithError("get-or-add did not reach every entity");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GetOrAdd)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

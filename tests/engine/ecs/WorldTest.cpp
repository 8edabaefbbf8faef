/*
 * Pins down how a world hands out entities, stores their components and recognises handles that no
 * longer count. An entity lives until it is destroyed or loses its last component; its id is then
 * reused under a new generation, so old handles stop matching. The tests reach the same data
 * through the world and through the entity handle, and build their own worlds, so no state passes
 * between them.
 */
#include <engine/ecs/World.h>

#include <gtest/gtest.h>

#include "Components.h"

#include <memory>
#include <vector>

using namespace engine::ecs;

TEST(World, GetOrAddAddsDefaultsAndKeepsValues) {
    World world;
    const Entity e = world.NewEntity();
    EXPECT_FALSE(world.Has<A>(e));
    EXPECT_EQ(world.GetOrAdd<A>(e).v, 0);  // reading a missing component adds it
    EXPECT_TRUE(world.Has<A>(e));
    world.GetOrAdd<A>(e).v = 7;
    EXPECT_EQ(e.Get<A>().v, 7);
    EXPECT_EQ(world.GetComponentsCount<A>(), 1u);
    world.Del<B>(e);  // absent: no effect
    // The entity still holds A, so deleting an absent B does not count as losing its last
    // component.
    EXPECT_TRUE(e.IsAlive());
}

TEST(World, RemovingLastComponentRecyclesIdWithNewGeneration) {
    World world;
    const Entity e = world.NewEntity();
    world.GetOrAdd<A>(e);
    world.GetOrAdd<B>(e);
    world.Del<A>(e);
    EXPECT_TRUE(world.IsAlive(e));
    world.Del<B>(e);
    EXPECT_FALSE(world.IsAlive(e));
    EXPECT_EQ(world.GetEntitiesCount(), 0u);

    const Entity reused = world.NewEntity();
    EXPECT_EQ(reused.GetId(), e.GetId());
    // The cast wraps the sum to 16 bits, so a generation of 65535 would be followed by 0.
    EXPECT_EQ(reused.GetGen(), static_cast<uint16_t>(e.GetGen() + 1));
    EXPECT_FALSE(world.IsAlive(e));
    EXPECT_NE(reused, e);
}

TEST(World, DestroyRemovesEveryComponentAndReleasesResources) {
    World world;
    auto resource = std::make_shared<int>(1);
    const Entity e = world.NewEntity();
    world.GetOrAdd<A>(e);
    world.GetOrAdd<Tag>(e);
    world.GetOrAdd<Owned>(e).resource = resource;
    EXPECT_EQ(resource.use_count(), 2);
    world.Destroy(e);
    EXPECT_FALSE(e.IsAlive());
    // The component's share must be dropped on destruction, not later when its slot is used again;
    // only the local pointer remains.
    EXPECT_EQ(resource.use_count(), 1);
    EXPECT_EQ(
        world.GetComponentsCount<A>() + world.GetComponentsCount<Tag>() + world.GetComponentsCount<Owned>(),
        0u);

    const Entity empty = world.NewEntity();  // an entity without components can be destroyed too
    empty.Destroy();
    EXPECT_FALSE(empty.IsAlive());
    EXPECT_EQ(world.GetEntitiesCount(), 0u);
}

TEST(World, ReusedSlotStartsFromDefaults) {
    World world;
    const Entity first = world.NewEntity();
    world.GetOrAdd<A>(first).v = 5;
    world.GetOrAdd<Owned>(first).resource = std::make_shared<int>(2);
    // The values set above must not show through if the next entity gets the same id or component
    // slot.
    world.Destroy(first);
    const Entity second = world.NewEntity();
    EXPECT_EQ(world.GetOrAdd<A>(second).v, 0);
    EXPECT_EQ(world.GetOrAdd<Owned>(second).resource, nullptr);
}

TEST(World, ReferencesSurviveGrowthOfTheirPool) {
    World world;
    const Entity first = world.NewEntity();
    A& a = world.GetOrAdd<A>(first);
    a.v = 11;
    // Enough additions to make the pool grow while the reference is held. Components must keep
    // their address, or `a` would dangle.
    for (int i = 0; i < 20000; ++i) {
        world.GetOrAdd<A>(world.NewEntity()).v = i;
    }
    EXPECT_EQ(&a, &world.GetOrAdd<A>(first));
    EXPECT_EQ(a.v, 11);
}

// Room made ahead, smaller or larger than what the world holds, keeps its pools and filters usable for
// the ids handed out across and beyond it.
TEST(World, ReservedIdsServePoolsAndFiltersMadeBeforeAndAfter) {
    World world;
    auto withA = world.GetFilter<Inc<A>>();
    const Entity first = world.NewEntity();
    world.GetOrAdd<A>(first).v = 1;
    // The first call leaves less room than the 5001 entities made in the end, so ids run past the
    // reserved range; the second asks for less than is already there and must not shrink anything.
    world.ReserveEntities(3000);
    world.ReserveEntities(10);
    std::vector<Entity> made;
    for (int i = 0; i < 5000; ++i) {
        made.push_back(world.NewEntity());
        world.GetOrAdd<A>(made.back()).v = i;
        world.GetOrAdd<B>(made.back());
    }
    // Created after the entities, so it has to pick up those that already match. The first entity
    // has no B, hence 5000 here against 5001 for the filter on A.
    auto withB = world.GetFilter<Inc<B>, Exc<C>>();
    EXPECT_EQ(withA.GetEntitiesCount(), 5001u);
    EXPECT_EQ(withB.GetEntitiesCount(), 5000u);
    EXPECT_EQ(made[4321].Get<A>().v, 4321);
    EXPECT_EQ(first.Get<A>().v, 1);
    EXPECT_FALSE(world.Has<B>(first));
}

TEST(World, StaleHandlesAreDetected) {
    World world;
    World other;
    const Entity dead = world.NewEntity();
    world.GetOrAdd<A>(dead);
    world.Destroy(dead);
    // Also the first entity of its world, so an id alone could not tell it from one of the other
    // world's entities.
    Entity foreign = other.NewEntity();
    other.GetOrAdd<A>(foreign);

    struct Case {
        const char* name;
        Entity entity;
    };
    for (const Case& c : {Case{"destroyed", dead}, Case{"other world", foreign}, Case{"null", kNullEntity}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(world.IsAlive(c.entity));
        // In debug builds the statement runs in a child process that must die with this text. In
        // release builds it simply runs, and the inner expectation applies: Has answers false and
        // GetOrAdd throws.
        EXPECT_DEBUG_DEATH(EXPECT_FALSE(world.Has<A>(c.entity)), "stale");
        EXPECT_DEBUG_DEATH(EXPECT_THROW(world.GetOrAdd<A>(c.entity), std::logic_error), "stale");
        EXPECT_DEBUG_DEATH(world.Del<A>(c.entity), "stale");
        EXPECT_DEBUG_DEATH(world.Destroy(c.entity), "stale");
    }
    EXPECT_TRUE(other.IsAlive(foreign));
    EXPECT_EQ(other.GetComponentsCount<A>(), 1u);
}

TEST(World, DestroyedWorldMakesHandlesStale) {
    auto world = std::make_unique<World>();
    const Entity e = world->NewEntity();
    world->GetOrAdd<A>(e);
    EXPECT_EQ(e.GetWorld(), world.get());
    // Ends the world while its object still exists; the reset further down then frees the object,
    // and the handle must still answer without reading it.
    world->Destroy();
    EXPECT_EQ(e.GetWorld(), nullptr);
    EXPECT_FALSE(e.IsAlive());
    EXPECT_THROW(world->NewEntity(), std::logic_error);
    EXPECT_DEBUG_DEATH(EXPECT_THROW(e.Get<A>(), std::logic_error), "destroyed world");
    world.reset();
    EXPECT_FALSE(e.IsAlive());
    EXPECT_TRUE(kNullEntity.IsNull());
    EXPECT_FALSE(kNullEntity.IsAlive());
}

TEST(World, RemoveAllTakesTheTypeOffEveryEntity) {
    World world;
    std::vector<Entity> keep, only;
    for (int i = 0; i < 5; ++i) {
        keep.push_back(world.NewEntity());
        world.GetOrAdd<A>(keep.back());
        world.GetOrAdd<B>(keep.back());
        only.push_back(world.NewEntity());
        world.GetOrAdd<A>(only.back());
    }
    world.RemoveAll<A>();
    EXPECT_EQ(world.GetComponentsCount<A>(), 0u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(world.IsAlive(keep[i]));
        EXPECT_FALSE(world.IsAlive(only[i]));  // its only component is gone
    }
    world.RemoveAll<C>();  // never used: nothing happens
}

TEST(World, WorldsUsedInTurnKeepTheirOwnComponents) {
    World first;
    World second;
    const Entity a = first.NewEntity();
    const Entity b = second.NewEntity();
    // Alternating between the worlds with the same type would expose a pool lookup remembered from
    // the other world. The sums are 1 + 2 + 3 = 6 and its negative.
    for (int i = 1; i <= 3; ++i) {
        first.GetOrAdd<A>(a).v += i;
        second.GetOrAdd<A>(b).v -= i;
        EXPECT_TRUE(first.Has<A>(a));
        second.Del<B>(b);
    }
    EXPECT_EQ(first.GetOrAdd<A>(a).v, 6);
    EXPECT_EQ(second.GetOrAdd<A>(b).v, -6);
    EXPECT_EQ(second.GetComponentsCount<A>(), 1u);

    // A world made after another is gone (often at the same address) starts with empty pools.
    auto gone = std::make_unique<World>();
    gone->GetOrAdd<B>(gone->NewEntity()).f = 4;
    // Freed before the next world is made, so that its address can be handed out again.
    gone.reset();
    auto later = std::make_unique<World>();
    const Entity c = later->NewEntity();
    EXPECT_FALSE(later->Has<B>(c));
    EXPECT_EQ(later->GetOrAdd<B>(c).f, 0.0f);
    EXPECT_EQ(later->GetComponentsCount<B>(), 1u);
}

/*
 * Pins which entities a filter lists, in what order, and when changes become visible. An entering
 * entity is appended, and a leaving one has its place taken by the last entry. While a walk or a
 * FilterLock is open, changes to the list wait and are applied in order once the outermost one
 * ends. The scenario table runs each case on two kinds of filter, and the later tests cover
 * sharing, growth, column access and version counting.
 */
#include <engine/ecs/World.h>

#include <gtest/gtest.h>

#include "Components.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine::ecs;

namespace {

// Four entities e[0..3] with A and Tag (Tag keeps them alive when A goes), entered in that order.
// A scene watches either the filter of A without C or the filter of A alone (whose membership the pool
// of A drives directly).
struct Scene {
    World world;
    // Handles stay here after their entity is destroyed, so indices are stable; the first entity a
    // scenario spawns itself is index 4.
    std::vector<Entity> e;
    bool sole = false;
    // Acquire fills one of these two handles and the other stays invalid, so scenarios go through
    // the helpers below, which choose by sole.
    Filter<Inc<A>, Exc<C>> withoutC;
    Filter<Inc<A>> onlyA;
    std::vector<int> seen;  // what a scenario's walk visited, by index in e (-1: stale handle)

    void Acquire() {
        if (sole) {
            onlyA = world.GetFilter<Inc<A>>();
        } else {
            withoutC = world.GetFilter<Inc<A>, Exc<C>>();
        }
    }
    uint32_t Count() const { return sole ? onlyA.GetEntitiesCount() : withoutC.GetEntitiesCount(); }
    Entity EntityAt(uint32_t i) const { return sole ? onlyA.GetEntity(i) : withoutC.GetEntity(i); }
    A& ComponentAt(uint32_t i) const { return sole ? onlyA.Get1(i) : withoutC.Get1(i); }
    // The body receives a position in the filter, not an entity id. The range-for holds the filter
    // locked for as long as the loop runs.
    void Walk(const std::function<void(uint32_t)>& body) {
        if (sole) {
            for (uint32_t i : onlyA) {
                body(i);
            }
        } else {
            for (uint32_t i : withoutC) {
                body(i);
            }
        }
    }

    // Handles compare with their generation: a recycled id does not match the old handle in e, and
    // gets its own later index. The result is -2 for an entity that is not in e.
    int Label(Entity entity) const {
        const auto it = std::find(e.begin(), e.end(), entity);
        return it == e.end() ? -2 : static_cast<int>(it - e.begin());
    }
    // The new entity has no A yet, so it enters neither filter until the caller adds one.
    Entity Spawn() {
        e.push_back(world.NewEntity());
        world.GetOrAdd<Tag>(e.back());
        return e.back();
    }
    std::vector<int> Order() const {
        std::vector<int> order;
        for (uint32_t i = 0; i < Count(); ++i) {
            order.push_back(Label(EntityAt(i)));
        }
        return order;
    }
    // Liveness is tested first because a destroyed entity's handle is still in e and would
    // otherwise be labelled with its old index.
    void Visit(uint32_t i) { seen.push_back(world.IsAlive(EntityAt(i)) ? Label(EntityAt(i)) : -1); }
};

// filterFirst tells whether the filter exists before the entities do. order is the list after the
// steps, and seen is what Visit recorded during them. An empty soleOrder means that both kinds of
// filter expect order.
struct Scenario {
    std::string name;
    bool filterFirst;
    std::function<void(Scene&)> steps;
    std::vector<int> order;
    std::vector<int> seen;
    std::vector<int> soleOrder = {};  // the filter of A alone, when C makes it differ
};

}  // namespace

TEST(Filter, Scenarios) {
    // Removal by example: when e[1] leaves {0, 1, 2, 3}, entry 3 moves into position 1 and the
    // list becomes {0, 3, 2}. When e[0] leaves, it becomes {3, 1, 2}. Adding C changes nothing for
    // the filter of A alone.
    const std::vector<Scenario> scenarios = {
        {"lists entities in entry order", true, [](Scene&) {}, {0, 1, 2, 3}, {}},
        {"created late, lists the entities that already match", false, [](Scene&) {}, {0, 1, 2, 3}, {}},
        {"a leaving entity's place goes to the last one",
         true,
         [](Scene& s) { s.world.Del<A>(s.e[1]); },
         {0, 3, 2},
         {}},
        {"adding an excluded type leaves",
         true,
         [](Scene& s) { s.world.GetOrAdd<C>(s.e[0]); },
         {3, 1, 2},
         {},
         {0, 1, 2, 3}},
        {"removing the excluded type enters at the end",
         true,
         [](Scene& s) {
             // Leaving turns the list into {3, 1, 2}; deleting C then appends 0 at the end and
             // does not restore its old place.
             s.world.GetOrAdd<C>(s.e[0]);
             s.world.Del<C>(s.e[0]);
         },
         {3, 1, 2, 0},
         {},
         {0, 1, 2, 3}},
        {"changes during a walk apply in order after it",
         true,
         [](Scene& s) {
             s.Walk([&](uint32_t i) {
                 if (i == 0) {
                     // Applied in order after the walk, these give {3, 1, 2}, {3, 1}, {3, 1, 4}
                     // and, once C pushes out 3, {4, 1}. The filter of A alone ignores the last
                     // step and stays at {3, 1, 4}.
                     s.world.Del<A>(s.e[0]);
                     s.world.Del<A>(s.e[2]);
                     s.world.GetOrAdd<A>(s.Spawn());
                     s.world.GetOrAdd<C>(s.e[3]);
                     // All four changes are waiting, so the count and the positions are still
                     // those from the start of the walk.
                     EXPECT_EQ(s.Count(), 4u);
                 }
                 s.Visit(i);
             });
         },
         {4, 1},
         {0, 1, 2, 3},
         {3, 1, 4}},
        {"removing the type from everyone during a walk applies after it",
         true,
         [](Scene& s) {
             s.Walk([&](uint32_t i) {
                 if (i == 1) {
                     // The order of the queue matters: everyone leaves, then e[2] enters again,
                     // giving {2}. Applied the other way round, the list would be empty.
                     s.world.RemoveAll<A>();
                     s.world.GetOrAdd<A>(s.e[2]);
                 }
                 s.Visit(i);
             });
         },
         {2},
         {0, 1, 2, 3}},
        {"nested walks apply when the outer walk ends",
         true,
         [](Scene& s) {
             s.Walk([&](uint32_t i) {
                 if (i == 0) {
                     s.Walk([&](uint32_t j) {
                         if (j == 0) {
                             s.world.Del<A>(s.e[0]);
                         }
                     });
                     // The inner walk has ended, but the outer one still holds the changes back.
                     EXPECT_EQ(s.Count(), 4u);
                 }
                 s.Visit(i);
             });
         },
         {3, 1, 2},
         {0, 1, 2, 3}},
        {"an entity destroyed during the walk reads as stale, then leaves",
         true,
         [](Scene& s) {
             s.Walk([&](uint32_t i) {
                 if (i == 0) {
                     // Position 1 keeps the dead handle until the walk ends, so Visit records -1
                     // there; then 3 takes the place.
                     s.world.Destroy(s.e[1]);
                 }
                 s.Visit(i);
             });
         },
         {0, 3, 2},
         {0, -1, 2, 3}},
        {"a recycled id enters with its new generation",
         true,
         [](Scene& s) {
             s.world.Destroy(s.e[1]);
             const Entity reused = s.Spawn();
             // Same id, new generation: e[1] stays stale while the new handle is e[4], which is
             // why the order ends in 4.
             EXPECT_EQ(reused.GetId(), s.e[1].GetId());
             s.world.GetOrAdd<A>(reused);
         },
         {0, 3, 2, 4},
         {}},
        {"an exception ends the walk and applies its changes",
         true,
         [](Scene& s) {
             try {
                 s.Walk([&](uint32_t i) {
                     s.Visit(i);
                     // The deletions of 0 and 1 wait until the exception unwinds the loop. They
                     // then give {3, 1, 2} and {3, 2}.
                     s.world.Del<A>(s.e[i]);
                     if (i == 1) {
                         throw std::runtime_error("boom");
                     }
                 });
             } catch (const std::runtime_error&) {
             }
         },
         {3, 2},
         {0, 1}},
    };

    for (const Scenario& scenario : scenarios) {
        for (const bool sole : {false, true}) {
            SCOPED_TRACE(scenario.name + (sole ? " (A alone)" : " (A without C)"));
            // A fresh world for each run, so no scenario sees the ids or pools of another.
            Scene s;
            s.sole = sole;
            if (scenario.filterFirst) {
                s.Acquire();
            }
            for (int i = 0; i < 4; ++i) {
                s.world.GetOrAdd<A>(s.Spawn()).v = i;
            }
            if (!scenario.filterFirst) {
                // Acquired after the entities exist, the filter has to collect those that already
                // match.
                s.Acquire();
            }
            scenario.steps(s);
            EXPECT_EQ(s.Order(), sole && !scenario.soleOrder.empty() ? scenario.soleOrder : scenario.order);
            EXPECT_EQ(s.seen, scenario.seen);
            for (uint32_t i = 0; i < s.Count(); ++i) {  // indices follow their entities
                // Addresses are compared, not values. Each listed entity already has an A, so
                // GetOrAdd finds it and adds nothing.
                EXPECT_EQ(&s.ComponentAt(i), &s.world.GetOrAdd<A>(s.EntityAt(i)));
            }
        }
    }
}

TEST(Filter, SharedPerSetsAndReadByDeclaredPosition) {
    World world;
    auto ab = world.GetFilter<Inc<A, B>>();
    auto ba = world.GetFilter<Inc<B, A>>();
    auto again = world.GetFilter<Inc<A, B>>();
    auto withExclude = world.GetFilter<Inc<A, B>, Exc<C, Tag>>();
    auto excludeReordered = world.GetFilter<Inc<B, A>, Exc<Tag, C>>();
    // Five requests make two filters, because the order of types within Inc or Exc does not count.
    EXPECT_EQ(world.GetFiltersCount(), 2u);

    const Entity e = world.NewEntity();
    world.GetOrAdd<A>(e).v = 3;
    world.GetOrAdd<B>(e).f = 1.5f;
    for (auto* count : {&ab, &again}) {
        EXPECT_EQ(count->GetEntitiesCount(), 1u);
    }
    // The filter is shared, but each handle reads by its own declared order: Get1 is A through ab
    // and B through ba.
    EXPECT_EQ(ab.Get1(0).v, 3);
    EXPECT_EQ(ab.Get2(0).f, 1.5f);
    EXPECT_EQ(ba.Get1(0).f, 1.5f);
    EXPECT_EQ(ba.Get2(0).v, 3);
    EXPECT_EQ(withExclude.GetEntitiesCount(), 1u);
    world.GetOrAdd<Tag>(e);
    // The entity was counted through withExclude; this handle shares that filter, so it sees the
    // departure caused by Tag.
    EXPECT_EQ(excludeReordered.GetEntitiesCount(), 0u);
    EXPECT_EQ(ab.GetEntitiesCount(), 1u);
}

TEST(Filter, IgnoredTypesAreTestedForPresenceOnly) {
    World world;
    // Tag has no component to read but still takes a position, so A is reached with Get2.
    auto tagged = world.GetFilter<Inc<Tag, A>>();
    const Entity e = world.NewEntity();
    world.GetOrAdd<A>(e).v = 9;
    EXPECT_TRUE(tagged.IsEmpty());
    world.GetOrAdd<Tag>(e);
    ASSERT_EQ(tagged.GetEntitiesCount(), 1u);
    EXPECT_EQ(tagged.Get2(0).v, 9);
    world.Del<Tag>(e);
    EXPECT_TRUE(tagged.IsEmpty());
}

TEST(Filter, KeepsUpWhenIdsOutgrowFiltersAndPoolsMadeEarly) {
    World world;
    // Both filters are made while the world is empty, so whatever they index by entity id has to
    // grow with the ids.
    auto onlyA = world.GetFilter<Inc<A>>();
    auto tags = world.GetFilter<Inc<Tag>>();  // no component column: Tag is ignored by filters
    std::vector<Entity> entities;
    for (int i = 0; i < 1000; ++i) {
        entities.push_back(world.NewEntity());
        world.GetOrAdd<A>(entities.back()).v = i;
        world.GetOrAdd<Tag>(entities.back());
    }
    auto withB = world.GetFilter<Inc<A, B>>();  // B's pool is made now, after the ids grew
    // Every second entity gets a B, so entry i of withB is entities[2 * i]: entry 3 is entity 6
    // with f equal to 6.
    for (int i = 0; i < 1000; i += 2) {
        world.GetOrAdd<B>(entities[static_cast<size_t>(i)]).f = static_cast<float>(i);
    }
    // The counts are asserted because the loops below index up to them.
    ASSERT_EQ(onlyA.GetEntitiesCount(), 1000u);
    ASSERT_EQ(tags.GetEntitiesCount(), 1000u);
    ASSERT_EQ(withB.GetEntitiesCount(), 500u);
    for (uint32_t i = 0; i < 1000; ++i) {
        EXPECT_EQ(onlyA.GetEntity(i), entities[i]);
        EXPECT_EQ(onlyA.Get1(i).v, static_cast<int>(i));
        EXPECT_EQ(tags.GetEntity(i), entities[i]);
    }
    for (uint32_t i = 0; i < 500; ++i) {
        EXPECT_EQ(withB.GetEntity(i), entities[2 * i]);
        EXPECT_EQ(withB.Get2(i).f, static_cast<float>(2 * i));
    }
}

TEST(Filter, UnfilledFilterListsNothing) {
    Filter<Inc<A>, Exc<C>> filter;
    EXPECT_FALSE(filter.IsValid());
    int walked = 0;
    // A handle that was never filled can still be walked; the loop body just does not run.
    for ([[maybe_unused]] uint32_t i : filter) {
        ++walked;
    }
    EXPECT_EQ(walked, 0);
}

// Columns follow the declared order of the handle (not the filter's sorted one) and the entity list, while
// entries made during the lock wait.
TEST(Filter, ColumnsReadWhatGetReadsWhileLocked) {
    World world;
    auto filter = world.GetFilter<Inc<B, A>>();
    for (int k = 0; k < 3; ++k) {
        const Entity e = world.NewEntity();
        world.GetOrAdd<A>(e).v = k;
        world.GetOrAdd<B>(e).f = 0.5f * static_cast<float>(k);
    }
    // Leaves {2, 1}, so that positions no longer match creation order. It is done before the lock
    // so that it applies at once.
    world.Destroy(filter.GetEntity(0));  // the last entry moves to position 0
    // Columns may be taken only under a lock. Google Test checks for the death in debug builds;
    // with NDEBUG it merely runs the statement.
    EXPECT_DEBUG_DEATH(filter.GetColumn<0>(), "locked filter");
    const FilterLock lock = filter.Lock();
    const Entity late = world.NewEntity();
    // With both components the new entity matches, but its entry waits for the lock to end and the
    // count stays at 2.
    world.GetOrAdd<A>(late);
    world.GetOrAdd<B>(late);
    ASSERT_EQ(filter.GetEntitiesCount(), 2u);
    // Column 0 is B and column 1 is A, following the handle's Inc<B, A>.
    const auto bs = filter.GetColumn<0>();
    const auto as = filter.GetColumn<1>();
    for (uint32_t i = 0; i < filter.GetEntitiesCount(); ++i) {
        EXPECT_EQ(filter.Entities()[i], filter.GetEntity(i));
        // Equal addresses show that the column is the stored data itself and not a copy.
        EXPECT_EQ(&bs[i], &filter.Get1(i));
        EXPECT_EQ(&as[i], &filter.Get2(i));
    }
    // Position 0 holds the entity made with k = 2, and position 1 the one with k = 1, whose B is
    // 0.5.
    EXPECT_EQ(as[0].v, 2);
    EXPECT_EQ(bs[1].f, 0.5f);
}

// A cache trusts "same version, same stored bytes" to mean "nothing to do": the version must move with
// every entry and departure (sole filters, queued changes and bulk removal included) and only then, and
// the bytes must show a write.
TEST(Filter, VersionFollowsMembershipAndStoredBytesShowWrites) {
    World world;
    auto sole = world.GetFilter<Inc<A>>();
    auto pair = world.GetFilter<Inc<A, B>>();
    // Joins the visited blocks into one copy of the A data reached through pair, so two moments
    // can be compared.
    auto bytesOfA = [&pair] {
        std::vector<char> bytes;
        pair.VisitStoredBytes<0>([&bytes](const void* data, size_t size) {
            bytes.insert(bytes.end(), static_cast<const char*>(data), static_cast<const char*>(data) + size);
        });
        return bytes;
    };
    const Entity e = world.NewEntity();
    const Entity f = world.NewEntity();
    struct Row {
        const char* what;
        std::function<void()> change;
        bool soleMoves;
        bool pairMoves;
    };
    // The rows run in order and build on each other: e enters both filters, f joins under the
    // locks, e leaves, and bulk removal takes out f, the one left.
    const std::vector<Row> rows = {
        {"A enters", [&] { world.GetOrAdd<A>(e); }, true, false},
        {"B completes the pair", [&] { world.GetOrAdd<B>(e); }, false, true},
        {"a value is written", [&] { world.GetOrAdd<A>(e).v = 7; }, false, false},
        {"entries queued by a lock",
         [&] {
             // Both locks end with this lambda, so the queued entries are applied before the loop
             // reads the versions again.
             const FilterLock lockSole = sole.Lock();
             const FilterLock lockPair = pair.Lock();
             world.GetOrAdd<A>(f);
             world.GetOrAdd<B>(f);
             EXPECT_EQ(pair.GetEntitiesCount(), 1u);
         },
         true, true},
        {"one leaves", [&] { world.Del<A>(e); }, true, true},
        {"bulk removal", [&] { world.RemoveAll<A>(); }, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const uint64_t soleBefore = sole.GetVersion();
        const uint64_t pairBefore = pair.GetVersion();
        const std::vector<char> bytesBefore = bytesOfA();
        row.change();
        EXPECT_EQ(sole.GetVersion() != soleBefore, row.soleMoves);
        EXPECT_EQ(pair.GetVersion() != pairBefore, row.pairMoves);
        // True for the value write alone: v goes from 0 to 7 while no membership changes, so the
        // bytes are the one sign of it.
        if (!row.soleMoves && !row.pairMoves) {
            EXPECT_NE(bytesOfA(), bytesBefore) << "a write shows in the stored bytes";
        }
    }
}

TEST(Filter, ReadingAComponentRemovedDuringTheWalkAsserts) {
    EXPECT_DEBUG_DEATH(
        {
            World world;
            auto filter = world.GetFilter<Inc<A>>();
            const Entity e = world.NewEntity();
            world.GetOrAdd<A>(e);
            world.GetOrAdd<Tag>(e);
            for (uint32_t i : filter) {
                // The walk keeps the entity listed, so i is still a valid position although its A
                // is gone. Reading it must assert and not return leftover data.
                world.Del<A>(e);
                filter.Get1(i);
            }
        },
        "removed during the walk");
}

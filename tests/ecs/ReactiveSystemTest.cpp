/*
 * Pins down how a reactive system walks the entities that carry its trigger component and when it
 * takes the trigger away. A recording system with adjustable hooks is run through a real system
 * group, so each test can refuse, destroy, add or throw in the middle of a walk. A trigger is
 * removed after its entity is handled or refused, which is why an exception leaves the rest for
 * the next run. The last test covers the form with two triggers, which passes a flag telling which
 * one was raised.
 */
#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

#include <engine/ecs/SystemGroup.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace doorzone;
using engine::ecs::Entity;
using engine::ecs::World;

namespace {

// The number tells the entities apart in the record of handled ones.
struct Poke {
    int v = 0;
};
struct Keep {};

// Records what it handled; its hooks are set per test.
class PokeSystem : public ReactiveSystem<Poke> {
  public:
    std::vector<int> handled;
    std::function<void(Entity)> onExecute;
    bool deleteEvent = true;
    bool refuseOdd = false;

  protected:
    // With refuseOdd off the first half is true and everything passes; with it on, only even
    // values do.
    bool EntityFilter(Entity entity) override { return !refuseOdd || entity.Get<Poke>().v % 2 == 0; }
    bool DeleteEvent() const override { return deleteEvent; }
    void Execute(Entity entity) override {
        // Recorded before the hook runs, so an entity whose hook throws still counts as handled.
        handled.push_back(entity.Get<Poke>().v);
        if (onExecute) {
            onExecute(entity);
        }
    }
};

struct Rig {
    World world;
    PokeSystem system;
    // Built from the world, so it has to be declared after it. Being declared after the system as
    // well, it is also destroyed before the system it was given.
    engine::ecs::SystemGroup group{world};
    std::vector<Entity> e;

    explicit Rig(int count) {
        group.Add(system);
        group.Init();
        for (int i = 0; i < count; ++i) {
            e.push_back(world.NewEntity());
            // A second component keeps the entity alive once its trigger is removed; an entity
            // left without components would die.
            world.GetOrAdd<Keep>(e.back());
            world.GetOrAdd<Poke>(e.back()).v = i;
        }
    }
    int Left() const { return static_cast<int>(world.GetComponentsCount<Poke>()); }
};

}  // namespace

TEST(ReactiveSystem, HandlesEachCarrierOnceInFilterOrderAndRemovesTheTrigger) {
    Rig s(3);
    s.world.GetOrAdd<Poke>(s.e[1]);  // raised twice: still handled once
    s.group.Run();
    EXPECT_EQ(s.system.handled, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.Left(), 0);
    s.group.Run();
    // The count stays at 3, so the second run found no triggers left to handle.
    EXPECT_EQ(s.system.handled.size(), 3u);
}

TEST(ReactiveSystem, KeepsTheTriggerWhenDeleteEventIsFalse) {
    Rig s(2);
    s.system.deleteEvent = false;
    s.group.Run();
    s.group.Run();
    // Nothing clears the triggers, so both entities are handled again in the second run.
    EXPECT_EQ(s.system.handled, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(s.Left(), 2);
}

TEST(ReactiveSystem, RefusedEntitiesStillLoseTheirTrigger) {
    Rig s(4);
    s.system.refuseOdd = true;
    s.group.Run();
    // Values 1 and 3 are refused and never reach Execute, yet their triggers go too, so a refusal
    // is not a postponement.
    EXPECT_EQ(s.system.handled, (std::vector<int>{0, 2}));
    EXPECT_EQ(s.Left(), 0);
}

TEST(ReactiveSystem, TriggersRaisedDuringTheWalkWaitForTheNextRun) {
    Rig s(2);
    s.system.onExecute = [&](Entity entity) {
        if (entity == s.e[0]) {
            const Entity fresh = s.world.NewEntity();
            s.world.GetOrAdd<Poke>(fresh).v = 10;
            s.world.Destroy(s.e[1]);  // destroyed before its turn: skipped
        }
    };
    s.group.Run();
    EXPECT_EQ(s.system.handled, (std::vector<int>{0}));
    // The one trigger left is on the fresh entity: e[0] was consumed and e[1] was destroyed along
    // with its own.
    EXPECT_EQ(s.Left(), 1);
    s.group.Run();
    EXPECT_EQ(s.system.handled, (std::vector<int>{0, 10}));
}

TEST(ReactiveSystem, ExceptionLeavesTheRemainingTriggersForTheNextRun) {
    Rig s(3);
    s.system.onExecute = [&](Entity entity) {
        if (entity == s.e[1]) {
            throw std::runtime_error("execute failed");
        }
    };
    // The exception passes through the group to the caller; it is not swallowed by the system.
    EXPECT_THROW(s.group.Run(), std::runtime_error);
    EXPECT_EQ(s.Left(), 2);  // e[0] consumed; e[1] (failed) and e[2] (not walked) keep it
    // Clearing the hook lets the entity that failed succeed on its second attempt.
    s.system.onExecute = nullptr;
    s.group.Run();
    EXPECT_EQ(s.Left(), 0);
    EXPECT_EQ(s.system.handled, (std::vector<int>{0, 1, 2, 1}));  // e[2] took e[0]'s place
}

namespace {

// Forwards availability changes the way the availability system does.
class AvailabilitySystem : public ReactiveSystem<EventAddComponent<IsAvailableComponent>,
                                                 EventRemoveComponent<IsAvailableComponent>> {
  protected:
    void Execute(Entity entity, bool added) override {
        // Get adds an empty listener to an entity that has none, so the callback has to be tested
        // before it is called.
        auto& listener = entity.Get<IsAvailableListenerComponent>();
        if (listener.Value) {
            listener.Value(added);
        }
    }
};

}  // namespace

TEST(ReactiveSystem, TwoTriggersWalkTheFirstFilterThenTheSecond) {
    World world;
    AvailabilitySystem system;
    engine::ecs::SystemGroup group(world);
    group.Add(system);
    group.Init();

    std::vector<std::pair<int, bool>> calls;
    std::vector<Entity> e;
    for (int i = 0; i < 2; ++i) {
        e.push_back(world.NewEntity());
        // The index is captured by value, because the loop variable is gone by the time the
        // callback runs.
        world.GetOrAdd<IsAvailableListenerComponent>(e.back()).Value = [&calls, i](bool added) {
            calls.emplace_back(i, added);
        };
    }
    // The remove trigger is raised first on purpose, to show that the order of the filters, not
    // the order of raising, decides which is walked first.
    world.GetOrAdd<EventRemoveComponent<IsAvailableComponent>>(e[0]);
    world.GetOrAdd<EventAddComponent<IsAvailableComponent>>(e[1]);
    world.GetOrAdd<EventAddComponent<IsAvailableComponent>>(e[0]);
    group.Run();

    // The add filter holds e[1] before e[0], in the order they were raised, and the remove filter
    // follows with e[0]. An entity carrying both triggers is therefore told of the addition first
    // and the removal last.
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{1, true}, {0, true}, {0, false}}));
    for (const Entity entity : e) {
        EXPECT_FALSE(entity.Has<EventAddComponent<IsAvailableComponent>>());
        EXPECT_FALSE(entity.Has<EventRemoveComponent<IsAvailableComponent>>());
    }
}

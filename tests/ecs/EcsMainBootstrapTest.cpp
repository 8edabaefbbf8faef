/*
 * Checks how EcsMainBootstrap runs a list of update systems and a list of init systems, and how
 * EcsSchedule splits one list of types into those two. Small systems append their name and phase
 * to a shared log, so an order of calls is checked by comparing lists of strings. The bootstrap
 * tests build a world, pass raw pointers to systems on the stack, call Initialize and then Tick.
 * The schedule test compares the declared orders with what a container resolves.
 */
#include <ecs/Components.h>
#include <ecs/EcsMainBootstrap.h>
#include <ecs/EcsSchedule.h>
#include <ecs/ReactiveSystem.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

using namespace doorzone;
using engine::ecs::Entity;
using engine::ecs::World;

namespace {

using Log = std::vector<std::string>;

class InitOnly : public engine::ecs::IInitSystem {
  public:
    InitOnly(std::string name, Log& log) : _name(std::move(name)), _log(log) {}
    void Init() override { _log.push_back(_name + ".init"); }

  private:
    std::string _name;
    // Held by reference, so a test declares the log before the systems that write to it.
    Log& _log;
};

class UpdateOnly : public IEcsUpdateSystem {
  public:
    UpdateOnly(std::string name, Log& log) : _name(std::move(name)), _log(log) {}
    void Run() override {
        // The suffix is worked out when the system runs, so an entry such as "first.run+press"
        // shows that the press was still in the world at that point of the pass.
        _log.push_back(_name + ".run" +
                       (GetWorld().GetComponentsCount<PointerDownComponent>() ? "+press" : ""));
        // Thrown after logging, so a failed run still leaves its entry.
        if (fail) {
            throw std::runtime_error("run failed");
        }
    }
    bool fail = false;

  private:
    std::string _name;
    Log& _log;
};

// Has both roles and can be put in both lists, which shows what happens to a system entered twice.
class Both : public engine::ecs::IInitSystem, public IEcsUpdateSystem {
  public:
    explicit Both(Log& log) : _log(log) {}
    void Init() override { _log.push_back("both.init"); }
    void Run() override { _log.push_back("both.run"); }

  private:
    Log& _log;
};

}  // namespace

TEST(EcsMainBootstrap, BuildsInitThenUpdateSystemsAndRunsThemEachTick) {
    World world;
    Log log;
    InitOnly generator("generator", log);
    Both timer(log);
    UpdateOnly first("first", log), last("last", log);
    // The update list is the first argument, yet the init list comes first in the schedule:
    // generator, timer, then first, timer, last.
    EcsMainBootstrap bootstrap(world, {&first, &timer, &last}, {&generator, &timer});

    bootstrap.Initialize();
    // The timer is initialised once per entry, so its two entries log "both.init" twice.
    EXPECT_EQ(log, (Log{"generator.init", "both.init", "both.init"}));
    EXPECT_EQ(world.GetFiltersCount(), 2u);  // uid and player filters exist before any system

    log.clear();
    world.GetOrAdd<PointerDownComponent>(world.NewEntity());
    bootstrap.Tick();
    // The timer also runs once per entry, and its entry from the init list puts a "both.run" ahead
    // of "first". The press on "last" shows that one-frame components outlast the update systems.
    EXPECT_EQ(log, (Log{"both.run", "first.run+press", "both.run", "last.run+press"}));
    EXPECT_EQ(world.GetEntitiesCount(), 0u);  // the input entity went with its one-frame component
}

TEST(EcsMainBootstrap, EitherListMayBeEmpty) {
    for (const bool initOnly : {true, false}) {
        World world;
        Log log;
        InitOnly init("init", log);
        UpdateOnly update("update", log);
        EcsMainBootstrap bootstrap(
            world, initOnly ? std::vector<IEcsUpdateSystem*>{} : std::vector<IEcsUpdateSystem*>{&update},
            initOnly ? std::vector<engine::ecs::IInitSystem*>{&init}
                     : std::vector<engine::ecs::IInitSystem*>{});
        bootstrap.Initialize();
        bootstrap.Tick();
        // Tick adds nothing for the init system, and Initialize adds nothing for the update
        // system, so one entry is left either way.
        EXPECT_EQ(log, initOnly ? Log{"init.init"} : Log{"update.run"});
    }
}

TEST(EcsMainBootstrap, OneFrameComponentsGoAtTheEndOfTheRunInDeclaredOrder) {
    World world;
    EcsMainBootstrap bootstrap(world, {}, {});
    bootstrap.Initialize();
    // One entity carrying every one-frame component and a kept one: after the removers it keeps the latter.
    const Entity e = world.NewEntity();
    world.GetOrAdd<TimerTickEventComponent>(e);
    world.GetOrAdd<PointerUpComponent>(e);
    world.GetOrAdd<PointerDragComponent>(e);
    world.GetOrAdd<PointerDownComponent>(e);
    world.GetOrAdd<SwipeComponent>(e);
    // Not a one-frame component: it keeps the entity from being emptied and destroyed with the
    // other five.
    world.GetOrAdd<TimerComponent>(e);
    // Both lists are empty, so these five entries are the bootstrap's own, matching the five
    // one-frame types added above.
    EXPECT_EQ(bootstrap.Systems().GetEntriesCount(), 5u);
    bootstrap.Tick();
    EXPECT_TRUE(world.IsAlive(e));
    EXPECT_FALSE(e.Has<TimerTickEventComponent>() || e.Has<PointerUpComponent>() ||
                 e.Has<PointerDragComponent>() || e.Has<PointerDownComponent>() || e.Has<SwipeComponent>());
}

TEST(EcsMainBootstrap, FailingRunKeepsInputForTheNextTick) {
    World world;
    Log log;
    UpdateOnly failing("failing", log), after("after", log);
    EcsMainBootstrap bootstrap(world, {&failing, &after}, {});
    bootstrap.Initialize();
    world.GetOrAdd<PointerDownComponent>(world.NewEntity());
    failing.fail = true;
    // The exception leaves the pass before "after" and the removal of one-frame components, so the
    // press stays in the world.
    EXPECT_THROW(bootstrap.Tick(), std::runtime_error);
    failing.fail = false;
    bootstrap.Tick();
    EXPECT_EQ(log, (Log{"failing.run+press", "failing.run+press", "after.run+press"}));
    EXPECT_EQ(world.GetComponentsCount<PointerDownComponent>(), 0u);
}

TEST(EcsMainBootstrap, DisposeDestroysTheGroupThenTheWorld) {
    World world;
    const Entity e = world.NewEntity();
    world.GetOrAdd<PlayerComponent>(e);
    EcsMainBootstrap bootstrap(world, {}, {});
    bootstrap.Initialize();
    bootstrap.Dispose();
    EXPECT_FALSE(world.IsAlive());
    // A handle kept from before the disposal reports its entity dead too.
    EXPECT_FALSE(e.IsAlive());
    EXPECT_THROW(bootstrap.Tick(), std::logic_error);
    // A null system is refused in the constructor, before any Initialize.
    EXPECT_THROW(EcsMainBootstrap(world, {nullptr}, {}), std::invalid_argument);
}

namespace {

// Does nothing when run, as the schedule test looks only at types and their order.
class ScheduledUpdate : public IEcsUpdateSystem {
    void Run() override {}
};
class ScheduledBoth : public engine::ecs::IInitSystem, public IEcsUpdateSystem {
    void Init() override {}
    void Run() override {}
};
class ScheduledInit : public engine::ecs::IInitSystem {
    void Init() override {}
};

}  // namespace

TEST(EcsSchedule, ListsAndBindsTheInitThenTheUpdateSystemsInListOrder) {
    using Schedule = EcsSchedule<ScheduledUpdate, ScheduledBoth, ScheduledInit>;
    // ScheduledBoth appears in both orders, and each order keeps the relative positions of the
    // type list.
    EXPECT_EQ(Schedule::InitOrder(),
              (std::vector<std::type_index>{typeid(ScheduledBoth), typeid(ScheduledInit)}));
    EXPECT_EQ(Schedule::UpdateOrder(),
              (std::vector<std::type_index>{typeid(ScheduledUpdate), typeid(ScheduledBoth)}));

    engine::di::DiContainer container;
    Schedule::Bind(container);
    std::vector<std::type_index> updates;
    for (IEcsUpdateSystem* system : container.ResolveAll<IEcsUpdateSystem>()) {
        // Dereferencing gives the concrete type behind the interface; typeid of the pointer itself
        // would be the same for every entry.
        updates.emplace_back(typeid(*system));
    }
    std::vector<std::type_index> inits;
    for (engine::ecs::IInitSystem* system : container.ResolveAll<engine::ecs::IInitSystem>()) {
        inits.emplace_back(typeid(*system));
    }
    EXPECT_EQ(updates, Schedule::UpdateOrder());
    EXPECT_EQ(inits, Schedule::InitOrder());
}

/*
 * Checks the order in which a group calls its systems, where one-frame removal falls in that
 * order, and which calls throw. The systems append to one shared log that a test compares as a
 * whole, so call order and the counts seen at that moment are checked together. Those counts come
 * from a filter and a world query, so they also show which removers had already run. The log is
 * declared before the systems because they keep a reference to it.
 */
#include <engine/ecs/SystemGroup.h>

#include <gtest/gtest.h>

#include "Components.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine::ecs;

namespace {

using Log = std::vector<std::string>;

class Recorder : public IInitSystem, public IRunSystem, public IDestroySystem {
  public:
    // Takes no world: the filter and GetWorld() depend on the group having filled the system in
    // before Init or Run uses them.
    Recorder(std::string name, Log& log) : _name(std::move(name)), _log(log) {}
    void Init() override {
        // Fields are filled for every system before the first Init.
        _log.push_back(_name + ".init" + (_as.IsValid() ? "" : "(unfilled)"));
    }
    void Run() override {
        // Logs entities with A, then B components: "run:0/1" means A was already removed while one
        // B is still there.
        _log.push_back(_name + ".run:" + std::to_string(_as.GetEntitiesCount()) + "/" +
                       std::to_string(GetWorld().GetComponentsCount<B>()));
        // Throws after logging, so a failed run still leaves its entry.
        if (_throwOnRun) {
            throw std::runtime_error("run failed");
        }
    }
    void Destroy() override { _log.push_back(_name + ".destroy"); }
    bool _throwOnRun = false;

  private:
    std::string _name;
    Log& _log;
    Filter<Inc<A>> _as{*this};
};

// Implements only the run interface, so it must leave no trace in the Init and Destroy passes.
class RunOnly : public IRunSystem {
  public:
    explicit RunOnly(Log& log) : _log(log) {}
    void Run() override { _log.push_back("runonly"); }

  private:
    Log& _log;
};

}  // namespace

TEST(SystemGroup, CallsInGroupOrderWithRemoversInPlace) {
    World world;
    Log log;
    Recorder first("first", log), second("second", log);
    RunOnly runOnly(log);
    SystemGroup group(world);
    // Six entries: four systems, with first counted twice, and two removers. A is gone before
    // second runs, while B lasts until the end of the pass.
    group.Add(first).OneFrame<A>().Add(second).Add(runOnly).Add(first).OneFrame<B>();
    EXPECT_EQ(group.GetEntriesCount(), 6u);

    group.Init();
    const Entity e = world.NewEntity();
    world.GetOrAdd<A>(e);
    world.GetOrAdd<B>(e);
    group.Run();
    group.Destroy();
    // The repeated call must add nothing to the log.
    group.Destroy();

    EXPECT_EQ(log, (Log{"first.init", "second.init", "first.init", "first.run:1/1", "second.run:0/1",
                        "runonly", "first.run:0/1", "first.destroy", "second.destroy", "first.destroy"}));
    EXPECT_FALSE(world.IsAlive(e));  // both one-frame components gone: the entity with them
}

TEST(SystemGroup, ExceptionEndsThePassBeforeLaterSystemsAndRemovers) {
    World world;
    Log log;
    Recorder failing("failing", log), later("later", log);
    SystemGroup group(world);
    group.Add(failing).Add(later).OneFrame<A>();
    group.Init();
    world.GetOrAdd<A>(world.NewEntity());
    failing._throwOnRun = true;
    EXPECT_THROW(group.Run(), std::runtime_error);
    EXPECT_EQ(world.GetComponentsCount<A>(), 1u);  // seen again in the next run
    failing._throwOnRun = false;
    group.Run();
    EXPECT_EQ(world.GetComponentsCount<A>(), 0u);
    // later.run appears once, from the second pass, and still counts one A because the remover
    // sits behind it.
    EXPECT_EQ(log,
              (Log{"failing.init", "later.init", "failing.run:1/0", "failing.run:1/0", "later.run:1/0"}));
}

TEST(SystemGroup, MisuseIsRefused) {
    World world;
    Log log;
    Recorder system("s", log);
    SystemGroup group(world);
    EXPECT_THROW(group.Run(), std::logic_error);
    EXPECT_THROW(group.Add(std::shared_ptr<System>()), std::invalid_argument);
    group.Add(std::make_shared<RunOnly>(log));
    group.Init();
    EXPECT_THROW(group.Init(), std::logic_error);
    EXPECT_THROW(group.Add(system), std::logic_error);
    group.Destroy();
    EXPECT_THROW(group.Run(), std::logic_error);
    // The refused Add left this system without a group. Debug builds must die with this message,
    // while builds with NDEBUG run the inner check for the exception instead.
    EXPECT_DEBUG_DEATH(EXPECT_THROW(system.GetWorld(), std::logic_error), "before its group");
}

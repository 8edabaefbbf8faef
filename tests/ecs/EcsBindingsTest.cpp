/*
 * Drives the ECS bindings through a real container, from binding to disposal, and watches the
 * order in which systems are called. The container creates the systems, so they report to one log
 * at namespace scope, which the test clears before each stage it checks. The world is then
 * resolved from the container to follow a press through a failed tick and a good one, and to see
 * that disposal ends the world.
 */
#include <ecs/Components.h>
#include <ecs/EcsBindings.h>

#include <engine/core/Log.h>
#include <engine/di/DiContainer.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace doorzone;

namespace {

std::vector<std::string> g_log;

class Generator : public engine::ecs::IInitSystem {
  public:
    void Init() override { g_log.push_back("generator.init"); }
};

// Implements both interfaces, so the group holds it twice: each start calls Init twice and each
// full pass calls Run twice.
class Clock : public engine::ecs::IInitSystem, public IEcsUpdateSystem {
  public:
    void Init() override { g_log.push_back("timer.init"); }
    void Run() override { g_log.push_back("timer.run"); }
};

class Mover : public IEcsUpdateSystem {
  public:
    // Limits the failure to the first pass that sees a press, so the following tick can finish and
    // remove that press.
    bool failedOnce = false;
    void Run() override {
        g_log.push_back("mover.run");
        if (GetWorld().GetComponentsCount<PointerDownComponent>() != 0 && !failedOnce) {
            failedOnce = true;
            throw std::runtime_error("mover failed");
        }
    }
};

}  // namespace

TEST(EcsBindings, ContainerBuildsRunsAndDisposesTheScheduleInBindingOrder) {
    g_log.clear();
    engine::core::LogCapture capture;
    engine::ecs::Entity press;
    {
        engine::di::DiContainer container("[GAME CONTEXT]");
        EcsBindings::BindWorld(container);
        // Mover is bound first, yet the systems with an Init go ahead of it in the group; binding
        // order decides only within each list.
        EcsBindings::BindSystems<Mover, Generator, Clock>(container);
        EcsBindings::BindBootstrap(container);
        container.Start();
        EXPECT_EQ(g_log, (std::vector<std::string>{"generator.init", "timer.init", "timer.init"}));

        g_log.clear();
        container.Tick();
        EXPECT_EQ(g_log, (std::vector<std::string>{"timer.run", "mover.run", "timer.run"}));

        // An exception escaping the tick is logged by the container; the next frame runs, and the press
        // (not removed in the failed pass) is seen again.
        auto& world = container.Resolve<engine::ecs::World>();
        press = world.NewEntity();
        world.GetOrAdd<PointerDownComponent>(press);
        g_log.clear();
        container.Tick();
        EXPECT_TRUE(press.IsAlive());
        container.Tick();
        // The failed tick stops at mover.run and leaves two entries; the next one completes and
        // adds three, which makes five.
        EXPECT_EQ(g_log, (std::vector<std::string>{"timer.run", "mover.run", "timer.run", "mover.run",
                                                   "timer.run"}));
        EXPECT_TRUE(capture.Contains("mover failed"));
        // The press component was all this entity carried, so removing it in the completed pass
        // ends the entity as well.
        EXPECT_FALSE(press.IsAlive());

        // Created after the last tick, so no pass can have touched it and only Dispose can account
        // for its death.
        const engine::ecs::Entity kept = world.NewEntity();
        world.GetOrAdd<PlayerComponent>(kept);
        container.Dispose();
        EXPECT_FALSE(world.IsAlive());
        EXPECT_FALSE(kept.IsAlive());
    }
}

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

class Clock : public engine::ecs::IInitSystem, public IEcsUpdateSystem, public engine::ecs::IDestroySystem {
  public:
    void Init() override { g_log.push_back("timer.init"); }
    void Run() override { g_log.push_back("timer.run"); }
    // The container frees the world right after disposing of it: what it held is seen from here.
    void Destroy() override {
        g_log.push_back(std::string("timer.destroy, world ") + (GetWorld().IsAlive() ? "alive" : "gone") +
                        ", players " + std::to_string(GetWorld().GetComponentsCount<PlayerComponent>()));
    }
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
        EXPECT_EQ(g_log, (std::vector<std::string>{"timer.run", "mover.run", "timer.run", "mover.run",
                                                   "timer.run"}));
        EXPECT_TRUE(capture.Contains("mover failed"));
        EXPECT_FALSE(press.IsAlive());

        const engine::ecs::Entity kept = world.NewEntity();
        world.GetOrAdd<PlayerComponent>(kept);
        g_log.clear();
        container.Dispose();
        // The systems go before the world they work on; the clock, in the schedule in both roles, twice.
        EXPECT_EQ(g_log, (std::vector<std::string>(2, "timer.destroy, world alive, players 1")));
    }
}

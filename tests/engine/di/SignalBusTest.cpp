/*
 * Pins the contract of a signal bus: a signal is identified by its type plus an optional id and
 * must be declared before it is subscribed to or fired. Firing calls the subscribers before it
 * returns, in subscription order, so the tests can compare a log right after each fire. Misuse
 * raises DiException, while an exception from a subscriber is logged and delivery goes on. The
 * last test links two containers to show a child bus reaching its parent's signals and dropping
 * its subscriptions when disposed.
 */
#include <engine/core/Log.h>
#include <engine/di/DiContainer.h>
#include <engine/di/SignalBus.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::di {
namespace {

using ::testing::HasSubstr;

struct SignalSpeed {
    int Speed = 0;
};
struct SignalOpenWindow {
    std::string Name;
};
// No test declares this one; it exists to reach the undeclared-signal paths.
struct SignalUndeclared {};
// Error messages print an id by its number, so Local has to stay first for the "EWindowLayer(0)"
// check to hold.
enum class EWindowLayer { Local, Project, Cheat };

TEST(SignalBus, IdentifiersKeepSignalsApart) {
    SignalBus bus("Project");
    bus.DeclareSignal<SignalSpeed>();
    // Setting the id after declaring gives the same kind of key as passing it in, as the next line
    // does. One type with two ids makes two separate signals.
    bus.DeclareSignal<SignalOpenWindow>().WithId(EWindowLayer::Local);
    bus.DeclareSignal<SignalOpenWindow>(EWindowLayer::Project);

    std::vector<std::string> log;
    bus.Subscribe<SignalSpeed>(
        [&log](const SignalSpeed& s) { log.push_back("speed " + std::to_string(s.Speed)); });
    // A handler may leave out the payload; it still takes its turn in subscription order.
    bus.Subscribe<SignalSpeed>([&log] { log.push_back("speed (no args)"); });
    bus.SubscribeId<SignalOpenWindow>(
        EWindowLayer::Local, [&log](const SignalOpenWindow& s) { log.push_back("local " + s.Name); });
    bus.SubscribeId<SignalOpenWindow>(
        EWindowLayer::Project, [&log](const SignalOpenWindow& s) { log.push_back("project " + s.Name); });

    bus.Fire(SignalSpeed{3});
    bus.FireId(EWindowLayer::Local, SignalOpenWindow{"Menu"});
    // AnySignal carries both the value and its id, so only the bus has to be given when it fires.
    AnySignal::Of(SignalOpenWindow{"Black"}, EWindowLayer::Project).FireOn(bus);
    EXPECT_EQ(log, (std::vector<std::string>{"speed 3", "speed (no args)", "local Menu", "project Black"}));
}

TEST(SignalBus, MisuseIsAClearError) {
    core::LogCapture capture;
    SignalBus bus("[GAME CONTEXT]");
    bus.DeclareSignal<SignalSpeed>();
    bus.DeclareSignal<SignalOpenWindow>(EWindowLayer::Local).RequireSubscriber();
    bus.DeclareSignal<SignalOpenWindow>(EWindowLayer::Cheat).OptionalSubscriberWithWarning();

    // Every string in parts must occur in the exception's message.
    struct Case {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> parts;
    };
    // The cases share one bus. SignalOpenWindow is declared with ids only, so firing it without
    // one counts as undeclared.
    const std::vector<Case> cases = {
        {"fire undeclared",
         [&] { bus.Fire(SignalUndeclared{}); },
         {"Fired undeclared signal", "SignalUndeclared", "[GAME CONTEXT]"}},
        {"fire without its id", [&] { bus.Fire(SignalOpenWindow{}); }, {"undeclared", "SignalOpenWindow"}},
        {"subscribe undeclared",
         [&] { bus.Subscribe<SignalUndeclared>([] {}); },
         {"Subscribed to undeclared"}},
        {"declare twice", [&] { bus.DeclareSignal<SignalSpeed>(); }, {"already declared", "SignalSpeed"}},
        {"required subscriber",
         [&] { bus.FireId(EWindowLayer::Local, SignalOpenWindow{}); },
         {"no subscriber", "EWindowLayer(0)"}},
    };
    for (const auto& c : cases) {
        try {
            c.action();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const DiException& e) {
            for (const auto& part : c.parts) {
                EXPECT_THAT(e.what(), HasSubstr(part)) << c.name;
            }
        }
    }
    // A plain declaration accepts having no subscriber. This also shows that the rejected second
    // declaration left the first one working.
    EXPECT_NO_THROW(bus.Fire(SignalSpeed{}));
    EXPECT_NO_THROW(bus.FireId(EWindowLayer::Cheat, SignalOpenWindow{}));
    EXPECT_TRUE(capture.Contains("no subscriber", spdlog::level::warn));
    // TryFire reports an undeclared signal through its result where Fire would throw.
    EXPECT_FALSE(bus.TryFire(SignalUndeclared{}));
}

TEST(SignalBus, ReentrantSubscribeUnsubscribeAndFaultySubscribers) {
    core::LogCapture capture;
    SignalBus bus("Ctx");
    bus.DeclareSignal<SignalSpeed>();
    std::vector<std::string> log;
    // Declared ahead of the handlers because the first one captures both by reference, before
    // second has been assigned.
    rx::Disposable second;
    rx::Disposable added;
    bus.Subscribe<SignalSpeed>([&](const SignalSpeed& s) {
        log.push_back("first " + std::to_string(s.Speed));
        // The nested fire carries 2, so this guard keeps the handler from recursing.
        if (s.Speed == 1) {
            // Takes effect within the running fire: "second 1" is absent from the expected log.
            second.Dispose();
            added = bus.Subscribe<SignalSpeed>(
                [&log](const SignalSpeed& t) { log.push_back("added " + std::to_string(t.Speed)); });
            // Runs to its end before the outer fire goes on, which is why "last 2" and "added 2"
            // come before "last 1".
            bus.Fire(SignalSpeed{2});
        }
    });
    second = bus.Subscribe<SignalSpeed>(
        [&log](const SignalSpeed& s) { log.push_back("second " + std::to_string(s.Speed)); });
    // Subscribed ahead of the last handler to show that a throw does not cut off those after it.
    bus.Subscribe<SignalSpeed>([](const SignalSpeed&) { throw std::runtime_error("handler broke"); });
    bus.Subscribe<SignalSpeed>(
        [&log](const SignalSpeed& s) { log.push_back("last " + std::to_string(s.Speed)); });

    bus.Fire(SignalSpeed{1});
    // The nested fire reaches the subscriber added just before it; the outer fire does not.
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 2", "last 2", "added 2", "last 1"}));
    EXPECT_TRUE(capture.Contains("handler broke", spdlog::level::err));
    // The first, throwing, last and added handlers remain; second was disposed.
    EXPECT_EQ(bus.SubscriberCount<SignalSpeed>(), 4u);
    added.Dispose();
    EXPECT_EQ(bus.SubscriberCount<SignalSpeed>(), 3u);
}

TEST(SignalBus, StreamsAndChildBusesEndTheirSubscriptions) {
    DiContainer project("ProjectContext");
    project.InstallSignalBus();
    project.DeclareSignal<SignalSpeed>();
    // The child holds a pointer to project, so project is declared first and outlives it.
    auto scene = std::make_unique<DiContainer>("[GAME CONTEXT]", &project);
    scene->DeclareSignal<SignalOpenWindow>(EWindowLayer::Local);
    auto& sceneBus = scene->Resolve<SignalBus>();
    auto& projectBus = project.Resolve<SignalBus>();
    EXPECT_NE(&sceneBus, &projectBus);

    std::vector<int> speeds;
    // SignalSpeed is declared on the project alone, so the scene's stream has to reach up to the
    // parent bus.
    sceneBus.GetStream<SignalSpeed>()
        .Where([](const SignalSpeed& s) { return s.Speed > 0; })
        .Subscribe([&speeds](const SignalSpeed& s) { speeds.push_back(s.Speed); });
    // Reaches the stream but is dropped by the Where filter, so 0 is missing from speeds.
    projectBus.Fire(SignalSpeed{0});
    sceneBus.Fire(SignalSpeed{5});
    projectBus.Fire(SignalSpeed{6});
    EXPECT_EQ(speeds, (std::vector<int>{5, 6}));
    EXPECT_FALSE(projectBus.IsDeclared<SignalOpenWindow>(EWindowLayer::Local))
        << "scene declarations stay local";

    // Disposes the container while the object still exists, separating the end of the
    // subscriptions from the destructor, which is tested by the reset below.
    scene->Dispose();
    EXPECT_EQ(projectBus.SubscriberCount<SignalSpeed>(), 0u)
        << "the scene's subscriptions end with its context";
    projectBus.Fire(SignalSpeed{7});
    EXPECT_EQ(speeds, (std::vector<int>{5, 6}));
    scene.reset();
    EXPECT_NO_THROW(projectBus.Fire(SignalSpeed{8}));
}

}  // namespace
}  // namespace engine::di

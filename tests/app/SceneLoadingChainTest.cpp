/*
 * Steps the engine frame by frame to pin down the order and timing of a scene switch, then tests
 * the chain and some of its steps alone. The Chain fixture answers the black-screen signal itself
 * and logs engine and bus events with their frame numbers, so a whole switch is compared as one
 * list of strings. The LoadingProcessor tests use steps that finish when the test says so, which
 * exposes ordering and ownership. EngineSteps runs real steps on a small engine. Time advances
 * only through Step(), which makes exact frame numbers possible.
 */
#include <app/loading/DelayProcess.h>
#include <app/loading/SceneLoadingManager.h>

#include <screens/blackscreen/BlackScreenWindow.h>
#include <screens/signals/GameSignals.h>

#include <simpleui/UiBindExtensions.h>
#include <simpleui/WindowSignals.h>

#include <rimoutils/SceneLoadingProcessor/LoadingProcess.h>
#include <rimoutils/SceneLoadingProcessor/LoadingProcessor.h>
#include <rimoutils/SceneLoadingProcessor/SetActiveSceneProcess.h>
#include <rimoutils/SceneLoadingProcessor/WaitFramesProcessor.h>

#include <ecs/UidGenerator.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/di/ProjectContext.h>
#include <engine/di/SceneContext.h>
#include <engine/rx/FrameScheduler.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace doorzone {
namespace {

using engine::core::Engine;
using engine::core::Time;
using engine::di::DiContainer;
using engine::di::ProjectContext;
using engine::di::SceneContext;
using engine::di::SignalBus;
using SimpleUi::EWindowLayer;
namespace loading = RimoUtils::SceneLoadingProcessor;

// A stand-in black screen that takes kFadeFrames frames to become opaque, and a recorder of what the chain
// makes the engine and the bus do, each line prefixed with its frame number.
class Chain : public ::testing::Test {
  protected:
    // Later frame numbers in the expected lists build on this value: a switch started at frame 0
    // logs its first load at 61. The fixture waits this long whatever Duration the signal carries.
    static constexpr int kFadeFrames = 60;

    void SetUp() override {
        engine_ = std::make_unique<Engine>(engine::core::EngineConfig{});
        engine::rx::FrameScheduler::Initialize();
        // The installer list is static, so installers left by other tests are dropped before this
        // one is added. The signals have to be registered before Instance() is asked for the
        // container, because the bus is resolved and subscribed to right after.
        ProjectContext::ClearInstallers();
        ProjectContext::RegisterInstall([](DiContainer& c) {
            c.DeclareSignal<SignalBlackScreen>();
            c.DeclareSignal<SignalGameInit>();
            SimpleUi::BindUiSignals(c, EWindowLayer::Project);
        });
        bus_ = &ProjectContext::Instance().Container().Resolve<SignalBus>();
        // Subscribes under the Project layer's id, so windows opened on another layer would not be
        // logged.
        bus_->SubscribeId<SimpleUi::SignalOpenWindow>(EWindowLayer::Project, [this](const auto& s) {
            Record(s.Type == std::type_index(typeid(BlackScreenWindow)) ? "open BlackScreen" : "open ?");
        });
        bus_->Subscribe<SignalBlackScreen>([this](const SignalBlackScreen& s) {
            // std::to_string prints a float with six decimals, hence "1.000000" in the expected
            // lines.
            Record(std::string(s.IsShow ? "fade in " : "fade out ") + std::to_string(s.Duration));
            // Complete is scheduled for a fade-in only, which is what holds the chain back until
            // the screen is opaque. A fade-out is just logged, so the SignalGameInit that follows
            // it can't depend on its callback.
            if (s.IsShow && s.Complete) {
                engine::rx::FrameScheduler::Main().ScheduleFrames(
                    kFadeFrames, engine::rx::FrameCountType::Update, s.Complete);
            }
        });
        bus_->Subscribe<SignalGameInit>([this] { Record("SignalGameInit"); });

        auto& scenes = engine_->scenes();
        scenes.RegisterScene("SplashScene", [](engine::core::Scene&) {});
        scenes.RegisterScene("LoadingScene", [](engine::core::Scene&) {});
        scenes.RegisterScene("MainMenu", [this](engine::core::Scene&) { AddContext("[MENU CONTEXT]"); });
        scenes.RegisterScene("Game", [this](engine::core::Scene&) { AddContext("[GAME CONTEXT]"); });
        scenes.RegisterScene("Broken", [](engine::core::Scene&) {});
        scenes.sceneLoaded.Add(
            [this](engine::core::Scene& s, engine::core::LoadMode) { Record("load " + s.name()); });
        scenes.sceneUnloaded.Add([this](engine::core::Scene& s) { Record("unload " + s.name()); });
        ASSERT_TRUE(engine_->Start("SplashScene"));
        // The scene handlers are already attached when Start loads the splash scene, so its events
        // are discarded to let each test begin with an empty list.
        events_.clear();
        manager_ = std::make_unique<SceneLoadingManager>(*bus_);
    }

    // The order matters: the manager was built on the bus, and the bus comes from the project
    // container, so the manager goes first, then the context, and the engine last.
    void TearDown() override {
        manager_.reset();
        ProjectContext::Reset();
        ProjectContext::ClearInstallers();
        engine_.reset();
    }

    void AddContext(const std::string& name) {
        auto& context = engine::core::GameObject::Create(name).AddComponent<SceneContext>();
        // Without this the context would not wait for the chain to run it, and the "run" line
        // would no longer mark the chain's own step. The object's name is what the chain searches
        // for.
        context.SetAutoRun(false);
        context.AddInstaller([this, name](DiContainer&) { Record("run " + name); });
    }
    void Record(const std::string& what) {
        events_.push_back(std::to_string(Time::frameCount()) + " " + what);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Step();
        }
    }
    std::vector<std::string> Without(const std::string& prefix) const {
        std::vector<std::string> kept;
        for (const auto& e : events_) {
            // Matches the text anywhere in the entry, since every entry starts with its frame
            // number. Without("fade") therefore removes both fade-in and fade-out lines.
            if (e.find(prefix) == std::string::npos) {
                kept.push_back(e);
            }
        }
        return kept;
    }

    std::unique_ptr<Engine> engine_;
    SignalBus* bus_ = nullptr;
    std::unique_ptr<SceneLoadingManager> manager_;
    std::vector<std::string> events_;
};

TEST_F(Chain, SwitchRunsEveryStepInOrderWithItsFrameCounts) {
    // Uses up one uid first, so that getting 0 after LoadScene can only come from a reset of the
    // counter.
    UidGenerator::Next();
    manager_->LoadScene("MainMenu");
    // The black screen is up and fading before the first frame of the chain.
    EXPECT_EQ(events_, (std::vector<std::string>{"0 open BlackScreen", "0 fade in 1.000000"}));
    // The key changes as soon as the switch is requested, long before the scene is loaded.
    EXPECT_EQ(manager_->CurrentScene(), "MainMenu");
    EXPECT_EQ(UidGenerator::Next(), RimoUtils::Uid(0)) << "the uid registry is cleared first";

    // Runs far beyond the last expected event at frame 87, so an unexpected extra event would also
    // break the comparison. The context runs at 71, the fade-out follows 15 frames later at 86,
    // and the init signal one frame after that.
    Frames(200);
    // Scene operations take two frames each (the engine's default), an unload two more for the release of
    // unused assets; the loading scene starts loading only once the fade-in has finished (frame 60).
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "0 open BlackScreen",
                           "0 fade in 1.000000",
                           "61 load LoadingScene",
                           "63 unload SplashScene",
                           "67 load MainMenu",
                           "69 unload LoadingScene",
                           "71 run [MENU CONTEXT]",
                           "86 fade out 1.000000",
                           "87 SignalGameInit",
                       }));
}

TEST_F(Chain, TheKeyPicksTheContextAndReloadGoesThroughTheLoadingScene) {
    manager_->LoadScene(EScene::Game);
    Frames(200);
    EXPECT_THAT(events_, ::testing::Contains(::testing::HasSubstr("run [GAME CONTEXT]")));
    // Drops the first switch, so the list below holds the reload alone. Its frames are those of a
    // switch from frame 0 shifted by 200: the load at 61 becomes 261 and the init signal at 87
    // becomes 287.
    events_.clear();

    manager_->ReloadScene();
    Frames(200);
    EXPECT_EQ(Without("fade"), (std::vector<std::string>{
                                   "200 open BlackScreen",
                                   "261 load LoadingScene",
                                   "263 unload Game",
                                   "267 load Game",
                                   "269 unload LoadingScene",
                                   "271 run [GAME CONTEXT]",
                                   "287 SignalGameInit",
                               }));
    EXPECT_EQ(manager_->CurrentScene(), "Game");
}

TEST_F(Chain, MissingContextStopsTheChainWithTheBlackScreenUp) {
    engine::core::LogCapture log;
    // "Broken" creates no context. As the key is not the main menu, the chain looks for the game
    // context, which is the name in the logged error.
    manager_->LoadScene("Broken");
    Frames(200);
    EXPECT_TRUE(log.Contains("[RunContextProcess] Cannot find context with name: [GAME CONTEXT]",
                             spdlog::level::err));
    EXPECT_EQ(Without("open"), (std::vector<std::string>{
                                   "0 fade in 1.000000",
                                   "61 load LoadingScene",
                                   "63 unload SplashScene",
                                   "67 load Broken",
                                   "69 unload LoadingScene",
                               }))
        << "no fade-out and no SignalGameInit after the failed step";
}

TEST_F(Chain, TwoSwitchesRunSideBySideAndTheLaterKeyWins) {
    manager_->LoadScene("MainMenu");
    // Starts the second switch while the first is still fading in. Its own fade ends at frame 70,
    // but its first load is logged at 73, after the first chain's scene work. The init signals
    // keep their distance of 16 frames from each context run: 71 gives 87 and 83 gives 99.
    Frames(10);
    manager_->LoadScene("Game");
    EXPECT_EQ(manager_->CurrentScene(), "Game");
    Frames(300);
    EXPECT_THAT(events_, ::testing::Contains(::testing::HasSubstr("run [MENU CONTEXT]")));
    // The second chain was built when CurrentScene already read "MainMenu": it waits for the engine's queue
    // and then takes the menu out again.
    EXPECT_EQ(Without("fade"), (std::vector<std::string>{
                                   "0 open BlackScreen",
                                   "10 open BlackScreen",
                                   "61 load LoadingScene",
                                   "63 unload SplashScene",
                                   "67 load MainMenu",
                                   "69 unload LoadingScene",
                                   "71 run [MENU CONTEXT]",
                                   "73 load LoadingScene",
                                   "75 unload MainMenu",
                                   "79 load Game",
                                   "81 unload LoadingScene",
                                   "83 run [GAME CONTEXT]",
                                   "87 SignalGameInit",
                                   "99 SignalGameInit",
                               }));
}

TEST_F(Chain, ProgressIsTheMeanOfTheTwoLoads) {
    // With no switch started there is nothing to average, and progress reads 0.
    EXPECT_EQ(manager_->GetProgress(), 0.0f);
    manager_->LoadScene("MainMenu");
    std::vector<float> seen;
    for (int frame = 0; frame < 80; ++frame) {
        engine_->Step();
        seen.push_back(manager_->GetProgress());
    }
    // seen[i] is read after frame i + 1.
    EXPECT_EQ(seen[58], 0.0f) << "nothing loads during the fade-in";
    // Each load counts for half of the total: after frame 60 the first is at 0.5 and the second at
    // 0, so the mean is 0.25. These values are exact in binary, so plain equality works.
    EXPECT_EQ(seen[59], 0.5f / 2) << "first load half way";
    EXPECT_EQ(seen[60], 1.0f / 2) << "first load done, second not started";
    EXPECT_EQ(seen[64], 1.0f / 2);
    // After frame 66 the first load is at 1 and the second at 0.5, which gives 0.75.
    EXPECT_EQ(seen[65], 1.5f / 2);
    EXPECT_EQ(seen[79], 1.0f);
}

// Steps whose completion the test controls.
class ManualStep : public loading::Process {
  public:
    // Keeps the handler without calling it, so the step counts as running until the test invokes
    // complete.
    void Do(std::function<void()> onComplete) override {
        ++started;
        complete = std::move(onComplete);
    }
    std::function<void()> complete;
    // A count and not a flag, so that a step started twice would show.
    int started = 0;
};

// Adds a constant progress to a manual step. A plain ManualStep is not IProgressable and so has no
// part in the chain's mean.
class FixedProgress : public ManualStep, public loading::IProgressable {
  public:
    explicit FixedProgress(float p) : value(p) {}
    float Progress() const override { return value; }
    float value;
};

TEST(LoadingProcessor, RunsStepsInAddingOrderAndEndsSilently) {
    auto processor = std::make_shared<loading::LoadingProcessor>();
    auto a = std::make_shared<ManualStep>();
    auto b = std::make_shared<FixedProgress>(0.2f);
    auto c = std::make_shared<FixedProgress>(1.0f);
    EXPECT_EQ(processor->Progress(), 0.0f);
    processor->AddProcess(a).AddProcess(b).AddProcess(c);
    // (0.2 + 1.0) / 2 = 0.6. Step a reports no progress and is left out; counting it as zero would
    // give 0.4.
    EXPECT_FLOAT_EQ(processor->Progress(), 0.6f) << "mean of the reporting steps, started or not";

    processor->DoProcess();
    EXPECT_EQ((std::vector<int>{a->started, b->started, c->started}), (std::vector<int>{1, 0, 0}));
    // A copy of the handler, kept so that it can be called again after its step has finished.
    auto completeA = a->complete;
    completeA();
    EXPECT_EQ(b->started, 1);
    engine::core::LogCapture log;
    completeA();
    EXPECT_EQ(c->started, 0) << "a second completion of a finished step does not skip the next one";
    b->complete();
    c->complete();
    // Completing the last step leaves nothing pending, and the chain ends without a callback of
    // its own.
    EXPECT_EQ(processor->PendingCount(), 0u);
    EXPECT_FLOAT_EQ(processor->Progress(), 0.6f) << "finished steps still count";
}

TEST(LoadingProcessor, ChainOutlivesItsCreatorAndGoesWhenItEnds) {
    auto step = std::make_shared<ManualStep>();
    auto next = std::make_shared<ManualStep>();
    // A weak pointer observes the chain's lifetime without prolonging it.
    std::weak_ptr<loading::LoadingProcessor> chain;
    {
        auto processor = std::make_shared<loading::LoadingProcessor>();
        chain = processor;
        processor->AddProcess(step).AddProcess(next);
        processor->DoProcess();
    }
    step->complete();
    EXPECT_EQ(next->started, 1);
    EXPECT_FALSE(chain.expired()) << "the running step's handler holds the chain";
    next->complete();
    // Both steps are still alive here and still store their handlers, so expiry shows that a
    // handler which has been called no longer keeps the chain alive.
    EXPECT_TRUE(chain.expired());
}

// Nothing can finish a step once the engine is gone: the chain lets go of it, and so of itself, instead of
// the step's handler and the chain holding each other for good.
TEST(LoadingProcessor, ChainStillRunningWhenItsEngineShutsDownIsDropped) {
    std::weak_ptr<loading::LoadingProcessor> chain;
    std::weak_ptr<ManualStep> running;
    auto finished = std::make_shared<ManualStep>();
    {
        // Declared first in the block and so destroyed last, after the local pointers have gone.
        // What is left of the chain then depends on the engine's shutdown.
        Engine engine;
        auto step = std::make_shared<ManualStep>();
        running = step;
        auto processor = std::make_shared<loading::LoadingProcessor>();
        chain = processor;
        // The second step is moved in, leaving the chain as its only owner, and a third stays
        // pending behind it. Completing the first step below puts the chain in the middle of its
        // run.
        processor->AddProcess(finished)
            .AddProcess(std::move(step))
            .AddProcess(std::make_shared<ManualStep>());
        processor->DoProcess();
        finished->complete();
        processor.reset();
        // The creator's pointer is gone, so the running step's handler is what still holds the
        // chain.
        ASSERT_FALSE(chain.expired());
    }
    EXPECT_TRUE(chain.expired());
    EXPECT_TRUE(running.expired());
}

class EngineSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>(engine::core::EngineConfig{});
        engine::rx::FrameScheduler::Initialize();
        engine_->scenes().RegisterScene("A", [](engine::core::Scene&) {});
        engine_->scenes().RegisterScene("B", [](engine::core::Scene&) {});
        ASSERT_TRUE(engine_->Start("A"));
    }
    // Frames until `done` is set, at most `limit`; the number of frames run.
    int FramesUntil(const bool& done, int limit = 100) {
        // Gives 0 if done is already set, and the limit if it never gets set, so a step that hangs
        // fails the comparison instead of blocking the test. The flag is taken by reference
        // because the step's callback changes it during Step().
        int frames = 0;
        while (!done && frames < limit) {
            engine_->Step();
            ++frames;
        }
        return frames;
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(EngineSteps, DelayCountsFramesAndDisposeCancelsIt) {
    bool done = false;
    DelayProcess delay(15);
    delay.Do([&done] { done = true; });
    EXPECT_EQ(FramesUntil(done), 15);

    bool cancelled = false;
    DelayProcess pending(15);
    pending.Do([&cancelled] { cancelled = true; });
    // One frame passes first, so that Dispose hits a delay already under way; the 40 frames after
    // it are well over the 15 the delay would need.
    engine_->Step();
    pending.Dispose();
    FramesUntil(cancelled, 40);
    EXPECT_FALSE(cancelled);
}

TEST_F(EngineSteps, WaitFramesCountsFrameEndsAndSetActiveFinishesAtOnce) {
    bool waited = false;
    loading::WaitFramesProcessor wait(3);
    wait.Do([&waited] { waited = true; });
    EXPECT_EQ(FramesUntil(waited), 3);

    bool loaded = false;
    // An additive load leaves the start scene in place, so making B the active scene remains a
    // separate step, checked below.
    auto load = std::make_shared<loading::LoadingProcess>("B", engine::core::LoadMode::Additive);
    EXPECT_EQ(load->Progress(), 0.0f);
    load->Do([&loaded] { loaded = true; });
    FramesUntil(loaded);
    EXPECT_EQ(load->Progress(), 1.0f);

    bool activated = false;
    loading::SetActiveSceneProcess activate("B");
    // Reads 0.5 before it has run. Do then calls its handler within the call itself, with no
    // Step() in between.
    EXPECT_EQ(activate.Progress(), 0.5f);
    activate.Do([&activated] { activated = true; });
    EXPECT_TRUE(activated);
    EXPECT_EQ(engine_->scenes().GetActiveScene().name(), "B");
}

}  // namespace
}  // namespace doorzone

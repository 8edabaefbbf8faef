/*
 * Drives an Engine through whole and partial frames and compares what hooks, components and clock
 * reads observed with an exact expected order or value. Hooks and recorders append to a journal
 * that the tests hold by reference, so it is declared ahead of the engine and outlives the
 * callbacks that teardown still makes. The tests cover stage order, the fixed and the real clock,
 * when Run ends, shutdown, and work posted to the main thread. An engine lives inside one test or
 * block, because a second one cannot be built beside it.
 */
#include "Journal.h"

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>
#include <engine/core/Time.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace engine::core {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Journal;
using testing::Recorder;

// The recorder "a" destroys its own object during the frame. Its a.Update is in the journal but
// a.LateUpdate is not, and its OnDisable and OnDestroy come after the EndOfFrame hook: a marked
// object gets no further frame callbacks and is taken down once the stages are over.
TEST(EngineFrame, StagesRunInOrderWithCoreWorkAroundTheHooks) {
    Journal journal;
    Engine engine;
    // Added in reverse, so only the stage order can explain the journal.
    for (int i = static_cast<int>(kFrameStageCount) - 1; i >= 0; --i) {
        const auto stage = static_cast<FrameStage>(i);
        engine.AddFrameHook(stage, [&journal, stage] { journal.push_back(ToString(stage)); });
    }
    GameObject::Create("A").AddComponent<Recorder>("a", journal,
                                                   [](Recorder& self) { Destroy(self.gameObject()); });
    GameObject::Create("B").AddComponent<Recorder>("b", journal);
    // Drops what adding the components already wrote, so that the journal holds this one frame.
    journal.clear();
    engine.Step();
    EXPECT_THAT(journal, ElementsAre("Time", "Input", "Physics", "UiEvents", "a.Start", "b.Start", "a.Update",
                                     "b.Update", "Update", "Tick", "Routines", "Tweens", "b.LateUpdate",
                                     "LateUpdate", "Render", "EndOfFrame", "a.OnDisable", "a.OnDestroy"));
}

// Hooks of one stage run by ascending order number, and those with equal numbers run as added. A
// hook added from a running hook waits for the next frame, while one removed from there is skipped
// at once. A hook that throws is logged with its stage name, and the hooks after it still run.
TEST(EngineFrame, HooksOrderAddAndRemoveSafely) {
    LogCapture log;
    Journal journal;
    Engine engine;
    // Captured by reference, because the id exists only after the hook that removes it has been
    // added.
    HookId late = 0;
    engine.AddFrameHook(
        FrameStage::Tick, [&] { journal.push_back("order 5"); }, 5);
    engine.AddFrameHook(FrameStage::Tick, [&] {
        journal.push_back("first 0");
        engine.AddFrameHook(
            FrameStage::Tick, [&] { journal.push_back("added"); }, -10);
        engine.RemoveFrameHook(late);
    });
    engine.AddFrameHook(FrameStage::Tick, [&] { throw std::runtime_error("hook broke"); });
    late = engine.AddFrameHook(FrameStage::Tick, [&] { journal.push_back("removed"); });
    engine.AddFrameHook(
        FrameStage::Tick, [&] { journal.push_back("order -1"); }, -1);

    engine.Step();
    EXPECT_THAT(journal, ElementsAre("order -1", "first 0", "order 5"));
    EXPECT_TRUE(log.Contains("hook broke", spdlog::level::err));
    EXPECT_TRUE(log.Contains("Tick"));
    journal.clear();
    engine.Step();
    // The hook added last frame at -10 now leads. "first 0" adds another one in this frame too,
    // which again has to wait, so "added" appears once.
    EXPECT_THAT(journal, ElementsAre("added", "order -1", "first 0", "order 5"));
    // The id went in the first frame; removing it again reports false and does no more.
    EXPECT_FALSE(engine.RemoveFrameHook(late));
}

// Three steps of 0.02 give 0.06. At scale 0.5 the fourth adds 0.01 of scaled time (0.07) but the
// full 0.02 of unscaled time (0.08). A negative scale is held at 0, so time can stop but not run
// backwards.
TEST(EngineTime, HeadlessUsesAFixedStepScaledByTimeScale) {
    EngineConfig config;
    config.fixedDeltaTime = 0.02;
    Engine engine(config);
    EXPECT_EQ(Time::frameCount(), 0);
    std::int64_t seenInFrame = -1;
    engine.AddFrameHook(FrameStage::Update, [&] { seenInFrame = Time::frameCount(); });
    engine.Step();
    // The count goes up before the Update hooks run, so the first frame sees itself as 1, not 0.
    EXPECT_EQ(seenInFrame, 1);
    engine.Step();
    engine.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    EXPECT_NEAR(Time::time(), 0.06f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 3);

    Time::SetTimeScale(0.5f);
    engine.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    EXPECT_NEAR(Time::time(), 0.07f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 0.08f, 1e-6f);
    Time::SetTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

// The 3.0 s step is cut to 0.1 in the frame's delta, but realtimeSinceStartup keeps all of it:
// 0.016 + 0.05 + 3.0 + 0.1 = 3.166. The clock starts at 100 to show that only the difference from
// startup counts.
TEST(EngineTime, WithoutFixedStepUsesRealTimeCappedAtTheMaximumStep) {
    double now = 100.0;
    EngineConfig config;
    config.fixedStep = false;
    config.realTime = [&now] { return now; };
    Engine engine(config);
    const double steps[] = {0.016, 0.05, 3.0, 0.1, 0.0};
    const double expected[] = {0.016, 0.05, 0.1, 0.1, 0.0};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        now += steps[i];
        engine.Step();
        EXPECT_NEAR(Time::unscaledDeltaTime(), expected[i], 1e-6) << "step " << i;
    }
    EXPECT_NEAR(Time::realtimeSinceStartup(), 3.166, 1e-4);
}

// Time reads fall back to zero when there is no engine, whereas Engine::Current throws; TryCurrent
// is the call for code that may run without one.
TEST(EngineTime, AccessorsReadZeroWithoutAnEngine) {
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_THROW(Engine::Current(), std::logic_error);
}

TEST(EngineRun, StopsAtFramesSecondsOrQuit) {
    Engine engine;
    EXPECT_EQ(engine.Run(5), 5);
    // The seconds bound is measured on the engine's total time, not from this call, so 60 frames
    // less the 5 already run are left.
    EXPECT_EQ(engine.Run(std::nullopt, 1.0), 55);  // 5 frames were already 1/12 s
    int frames = 0;
    engine.AddFrameHook(FrameStage::Update, [&] {
        if (++frames == 3) {
            engine.Quit();
        }
    });
    // With no bound, only Quit ends the run. The frame that asks for it is completed and counted.
    EXPECT_EQ(engine.Run(), 3);
    EXPECT_TRUE(engine.quitRequested());
}

// Shutdown is called by hand and the destructor follows at the end of the block, yet "quit" is
// there once. The journal lives outside the block because it is read after the engine is gone.
TEST(EngineRun, OnQuitRunsOnceBeforeObjectsAreDestroyed) {
    Journal journal;
    {
        Engine engine;
        GameObject::Create("A").AddComponent<Recorder>("a", journal);
        journal.clear();
        engine.onQuit.Add([&] { journal.push_back("quit"); });
        engine.Shutdown();
    }
    EXPECT_THAT(journal, ElementsAre("quit", "a.OnDisable", "a.OnDestroy"));
}

// The refused second engine must leave the first one working, which the Step after it relies on.
// Time scale, frame count and objects belong to an engine's lifetime, so the fresh one starts at
// 1, 0 and a single scene.
TEST(EngineRun, OnlyOneEngineAtATimeAndNothingLeaksIntoTheNext) {
    {
        Engine engine;
        EXPECT_EQ(&Engine::Current(), &engine);
        EXPECT_THROW(Engine second, std::logic_error);
        Time::SetTimeScale(0.25f);
        engine.Step();
        GameObject::Create("left over");
    }
    Engine fresh;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(GameObject::Find("left over"), nullptr);
    EXPECT_EQ(fresh.scenes().sceneCount(), 1);
}

// If the inner Step were let in, this Tick hook would call itself without end. It is refused with
// an error, and the outer frame still counts as one.
TEST(EngineRun, StepInsideAFrameIsRefused) {
    LogCapture log;
    Engine engine;
    engine.AddFrameHook(FrameStage::Tick, [&] { engine.Step(); });
    engine.Step();
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_TRUE(log.Contains("inside a frame", spdlog::level::err));
}

TEST(EngineRun, AFrameBegunWithStepUntilIsFinishedByTheNextStepOrRun) {
    Journal journal;
    Engine engine;
    for (FrameStage stage : {FrameStage::Update, FrameStage::Render, FrameStage::EndOfFrame}) {
        engine.AddFrameHook(stage, [&journal, stage] {
            journal.push_back(std::string(ToString(stage)) + " " + std::to_string(Time::frameCount()));
        });
    }
    // Runs the stages ahead of Render and stops short of it. The next call names a stage this
    // frame has already passed, so it does nothing rather than begin another frame.
    engine.StepUntil(FrameStage::Render);
    engine.StepUntil(FrameStage::Update);
    EXPECT_THAT(journal, ElementsAre("Update 1"));
    // Added between the halves: its stage has not run yet, so it runs in this frame.
    engine.AddFrameHook(FrameStage::EndOfFrame, [&] { journal.push_back("added"); });
    engine.Step();
    EXPECT_THAT(journal, ElementsAre("Update 1", "Render 1", "EndOfFrame 1", "added"));

    journal.clear();
    engine.StepUntil(FrameStage::Render);
    // The seconds bound is already met after the begun frame's clock advanced; the frame is finished anyway.
    EXPECT_EQ(engine.Run(std::nullopt, 0.0), 1);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_THAT(journal, ElementsAre("Update 2", "Render 2", "EndOfFrame 2", "added"));
    engine.StepUntil(FrameStage::Render);
    // A bound of zero frames leaves the begun frame open. Run(1) then finishes that frame instead
    // of starting a new one, so the count reaches 3 and not 4.
    EXPECT_EQ(engine.Run(0), 0);
    EXPECT_EQ(engine.Run(1), 1);
    EXPECT_EQ(Time::frameCount(), 3);

    // Quit asked for in the begun frame's update ends Run after that frame, as in a whole one.
    journal.clear();
    engine.AddFrameHook(FrameStage::Update, [&] { engine.Quit(); });
    engine.StepUntil(FrameStage::Render);
    EXPECT_EQ(engine.Run(), 1);
    EXPECT_THAT(journal, ElementsAre("Update 4", "Render 4", "EndOfFrame 4", "added"));
}

TEST(EngineMainThread, WorkPostedFromOtherThreadsRunsOnTheMainThreadInTheRoutinesStage) {
    Engine engine;
    const auto mainId = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    std::thread worker([&engine, &order, &allOnMain, mainId] {
        for (int i = 0; i < 100; ++i) {
            engine.mainThread().Post([&order, &allOnMain, mainId, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                order.push_back(i);
            });
        }
    });
    // The join comes before any read of order, so the test needs no lock: the posted work touches
    // order and allOnMain later, inside Step, on this thread.
    worker.join();
    EXPECT_TRUE(order.empty());
    bool ranBeforeRoutinesHooks = false;
    // Seeing all 100 entries here shows that the queue is emptied before the stage's own hooks;
    // the Update hook below shows that it is not emptied earlier.
    engine.AddFrameHook(FrameStage::Routines, [&] { ranBeforeRoutinesHooks = order.size() == 100; });
    engine.AddFrameHook(FrameStage::Update, [&] { EXPECT_TRUE(order.empty()); });
    engine.Step();
    EXPECT_TRUE(ranBeforeRoutinesHooks);
    EXPECT_TRUE(allOnMain);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    }
}

// Uses a queue without an engine and drains it by hand. Drain takes only what was waiting when it
// began, so work that posts more work cannot keep one frame busy for ever. An item that throws
// still counts as run.
TEST(EngineMainThread, PostingWhileDrainingRunsNextFrameAndFailuresAreLogged) {
    LogCapture log;
    MainThread queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        queue.Post([&] { ++runs; });
        throw std::runtime_error("posted work broke");
    });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(log.Contains("posted work broke", spdlog::level::err));
    EXPECT_TRUE(queue.isMainThread());
}

}  // namespace
}  // namespace engine::core

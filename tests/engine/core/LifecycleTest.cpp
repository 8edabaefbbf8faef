/*
 * Pins down when behaviour callbacks run as objects are created, switched on and off, and
 * destroyed. Most tests attach Recorder behaviours, step the engine and compare the journal; the
 * others use small counting or throwing behaviours. The central test is a table of scenarios, each
 * run on an engine of its own. A rule that recurs throughout is that Destroy only marks its
 * target, which is removed at the end of the next or current frame, while DestroyImmediate acts at
 * once.
 */
#include "Journal.h"

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::core {
namespace {

using ::testing::ElementsAreArray;
using testing::Journal;
using testing::Recorder;

// Marks frame boundaries in the journal so expectations read frame by frame.
void Frame(Engine& engine, Journal& journal) {
    journal.push_back("--");
    engine.Step();
}

// One row of the table: run acts on a fresh engine and journal, and expected is compared with the
// start of what was recorded. The name is shown when the row fails.
struct LifecycleCase {
    const char* name;
    std::function<void(Engine&, Journal&)> run;
    std::vector<std::string> expected;
};

TEST(Lifecycle, CallbackOrderMatchesTheDocumentedLifecycle) {
    const std::vector<LifecycleCase> cases = {
        {"plain create: Awake and OnEnable at once, Start before the first Update",
         [](Engine& e, Journal& j) {
             // Creation already records Awake and OnEnable, so both stand before the first "--"
             // marker.
             GameObject::Create("A").AddComponent<Recorder>("a", j);
             Frame(e, j);
             Frame(e, j);
         },
         {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate", "--", "a.Update",
          "a.LateUpdate"}},
        {"deactivate and activate: OnDisable/OnEnable, no second Awake or Start",
         [](Engine& e, Journal& j) {
             auto& a = GameObject::Create("A");
             a.AddComponent<Recorder>("a", j);
             Frame(e, j);
             // Takes effect between frames, so OnDisable is recorded before the second marker, and
             // the frame that follows adds nothing.
             a.SetActive(false);
             Frame(e, j);
             a.SetActive(true);
             Frame(e, j);
         },
         {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "--",
          "a.OnEnable", "--", "a.Update", "a.LateUpdate"}},
        {"disable and enable a behaviour",
         [](Engine& e, Journal& j) {
             auto& a = GameObject::Create("A").AddComponent<Recorder>("a", j);
             Frame(e, j);
             a.SetEnabled(false);
             Frame(e, j);
             // OnEnable is recorded at once, ahead of the third marker. The frame after it has no
             // Start, since that already ran in the first frame.
             a.SetEnabled(true);
             Frame(e, j);
         },
         {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "--",
          "a.OnEnable", "--", "a.Update", "a.LateUpdate"}},
        {"Start waits until the behaviour is enabled",
         [](Engine& e, Journal& j) {
             auto& a = GameObject::Create("A").AddComponent<Recorder>("a", j);
             // Disabling comes after AddComponent has already run Awake and OnEnable, so only
             // Start is still owed. The first frame passes without it, and it comes in the first
             // frame after enabling, ahead of Update.
             a.SetEnabled(false);
             Frame(e, j);
             a.SetEnabled(true);
             Frame(e, j);
         },
         {"a.Awake", "a.OnEnable", "a.OnDisable", "--", "a.OnEnable", "--", "a.Start", "a.Update",
          "a.LateUpdate"}},
        {"added during Update: Awake/OnEnable at once, Start and Update from the next frame",
         [](Engine& e, Journal& j) {
             // The action runs inside a.Update, so b.Awake and b.OnEnable land directly after it.
             // The new behaviour takes no further part in that frame, not even in LateUpdate.
             GameObject::Create("A").AddComponent<Recorder>(
                 "a", j, [&j](Recorder& self) { self.gameObject().AddComponent<Recorder>("b", j); });
             Frame(e, j);
             Frame(e, j);
         },
         {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "--",
          "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
        {"destroyed during Update: no LateUpdate, OnDisable and OnDestroy at the end of the frame",
         [](Engine& e, Journal& j) {
             // The request made in a.Update already cancels a.LateUpdate in the same frame, but
             // OnDisable and OnDestroy wait until b has finished its own LateUpdate.
             GameObject::Create("A").AddComponent<Recorder>(
                 "a", j, [](Recorder& self) { Destroy(self.gameObject()); });
             GameObject::Create("B").AddComponent<Recorder>("b", j);
             Frame(e, j);
             Frame(e, j);
         },
         {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "--", "a.Start", "b.Start", "a.Update",
          "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy", "--", "b.Update", "b.LateUpdate"}},
        {"destroying a parent: children too, parent first, all OnDisable before any OnDestroy",
         [](Engine& e, Journal& j) {
             auto& parent = GameObject::Create("P");
             parent.AddComponent<Recorder>("p", j);
             GameObject::Create("C", &parent.transform()).AddComponent<Recorder>("c", j);
             Frame(e, j);
             // Requested between frames, so the objects live until the end of the next one. They
             // get no Update or LateUpdate in it: after the second marker only the teardown
             // callbacks follow.
             Destroy(parent);
             Frame(e, j);
         },
         {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "--", "p.Start", "c.Start", "p.Update",
          "c.Update", "p.LateUpdate", "c.LateUpdate", "--", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
          "c.OnDestroy"}},
        {"added to an inactive object: nothing until activated",
         [](Engine& e, Journal& j) {
             auto& a = GameObject::Create("A");
             // Deactivated before the component is added, so AddComponent records nothing. Awake
             // and OnEnable come from SetActive(true) further down, between the two frames.
             a.SetActive(false);
             a.AddComponent<Recorder>("a", j);
             Frame(e, j);
             a.SetActive(true);
             Frame(e, j);
         },
         {"--", "a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate"}},
        {"activating a parent wakes its subtree parent first; an inactive child stays asleep",
         [](Engine& e, Journal& j) {
             auto& parent = GameObject::Create("P");
             parent.SetActive(false);
             parent.AddComponent<Recorder>("p", j);
             auto& child = GameObject::Create("C", &parent.transform());
             child.AddComponent<Recorder>("c", j);
             auto& sleeper = GameObject::Create("S", &parent.transform());
             // Switched off by itself, not just through its parent. Activating the parent
             // therefore wakes c but not s, and no entry of s is expected.
             sleeper.SetActive(false);
             sleeper.AddComponent<Recorder>("s", j);
             parent.SetActive(true);
             Frame(e, j);
         },
         {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "--", "p.Start", "c.Start", "p.Update",
          "c.Update", "p.LateUpdate", "c.LateUpdate"}},
        {"a never-awoken behaviour gets no OnDestroy",
         [](Engine& e, Journal& j) {
             auto& a = GameObject::Create("A");
             a.SetActive(false);
             a.AddComponent<Recorder>("a", j);
             // The behaviour never had its Awake, so there is nothing for OnDisable or OnDestroy
             // to undo and the frame leaves just its marker.
             Destroy(a);
             Frame(e, j);
         },
         {"--"}},
        {"destroying one behaviour leaves its object and siblings",
         [](Engine& e, Journal& j) {
             auto& a = GameObject::Create("A");
             auto& first = a.AddComponent<Recorder>("a", j);
             a.AddComponent<Recorder>("b", j);
             // Only the one behaviour is marked. It is still waiting for Start and does not get
             // it, yet its OnDisable and OnDestroy run at the end of the first frame because Awake
             // and OnEnable had run.
             Destroy(first);
             Frame(e, j);
             Frame(e, j);
         },
         {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "--", "b.Start", "b.Update", "b.LateUpdate",
          "a.OnDisable", "a.OnDestroy", "--", "b.Update", "b.LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        {
            // The inner block ends the engine before the next row builds one, since two may not
            // exist together, and while the journal is still alive to take the teardown entries.
            Engine engine;
            c.run(engine, journal);
        }
        // Teardown adds OnDisable/OnDestroy of survivors; the scenarios check what happened before it.
        const std::vector<std::string> head(
            journal.begin(),
            journal.begin() + static_cast<std::ptrdiff_t>(std::min(journal.size(), c.expected.size())));
        // The head is cut at the shorter of the two lengths, so a scenario that recorded too
        // little fails the match instead of reading past the end of the journal.
        EXPECT_THAT(head, ElementsAreArray(c.expected));
        EXPECT_GE(journal.size(), c.expected.size());
    }
}

TEST(Lifecycle, EngineTeardownDisablesAndDestroysEverything) {
    Journal journal;
    {
        Engine engine;
        GameObject::Create("A").AddComponent<Recorder>("a", journal);
        engine.Step();
        // Drops the entries of creation and of the first frame, leaving what the engine's
        // destructor causes at the end of the block.
        journal.clear();
    }
    EXPECT_THAT(journal, ElementsAreArray({"a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, RefReadsEmptyOnlyAfterDeferredDestruction) {
    Journal journal;
    Engine engine;
    auto& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<Recorder>("a", journal);
    // One Ref for each kind of target. A single Destroy of the object has to empty all three, the
    // built-in transform included.
    Ref<GameObject> objectRef(object);
    Ref<Behaviour> behaviourRef(recorder);
    Ref<Transform> transformRef(object.transform());

    Destroy(object);
    // Destroy has only marked the object so far. The Ref stays usable until the end of the frame,
    // while the request already shows on the object and on its behaviour.
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(object.isDestroyRequested());
    EXPECT_TRUE(recorder.isDestroyRequested());
    engine.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(behaviourRef.Get(), nullptr);
    EXPECT_FALSE(transformRef);
    // A Ref whose target has gone compares equal to one that never had a target.
    EXPECT_TRUE(objectRef == Ref<GameObject>());
}

// Throws from both hooks. Finding both messages in the log shows that a failed Start does not keep
// Update from being called.
class Thrower : public Behaviour {
  protected:
    void Start() override { throw std::runtime_error("start went wrong"); }
    void Update() override { throw std::runtime_error("update went wrong"); }
};

TEST(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Journal journal;
    Engine engine;
    LogCapture log;
    GameObject::Create("Bad").AddComponent<Thrower>();
    GameObject::Create("Good").AddComponent<Recorder>("good", journal);
    engine.Step();
    engine.Step();
    EXPECT_TRUE(log.Contains("update went wrong", spdlog::level::err));
    EXPECT_TRUE(log.Contains("start went wrong", spdlog::level::err));
    // The log names the object whose behaviour threw, which is what lets a reader find the
    // culprit.
    EXPECT_TRUE(log.Contains("'Bad'"));
    // One update for each of the two steps: the exceptions of the other object cost this one
    // nothing.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 2);
}

TEST(Lifecycle, BehaviourKnowsItsObjectInsideItsConstructor) {
    struct Early : Behaviour {
        std::string seen;
        // Reads the owner in a member initialiser, so AddComponent has to make the object known
        // before the constructor starts, not after it returns.
        Early() : seen(gameObject().name()) {}
    };
    Engine engine;
    auto& early = GameObject::Create("Owner").AddComponent<Early>();
    EXPECT_EQ(early.seen, "Owner");
}

TEST(Lifecycle, ThousandsOfBehavioursKeepUpdatingWhileOthersAreDestroyed) {
    struct Counter : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    Engine engine;
    std::vector<Counter*> counters;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 2000; ++i) {
        objects.push_back(&GameObject::Create("n"));
        counters.push_back(&objects.back()->AddComponent<Counter>());
    }
    engine.Step();
    // Marks the even indexes, so that the removal at the end of the next frame leaves gaps all
    // through the update list.
    for (std::size_t i = 0; i < objects.size(); i += 2) {
        Destroy(*objects[i]);
    }
    engine.Step();
    engine.Step();
    // Reads the odd indexes only, as the even counters belong to destroyed objects. Survivors
    // count 3: one update before the requests and two after, with none skipped or repeated when
    // the list shrinks.
    for (std::size_t i = 1; i < counters.size(); i += 2) {
        ASSERT_EQ(counters[i]->updates, 3) << i;
    }
}

// Counts frame hooks; the classes below declare their overrides with every access and through a base.
struct HookCounts {
    int updates = 0;
    int lateUpdates = 0;
    int starts = 0;
};

// Overrides Start but neither Update nor LateUpdate, so by itself it is the case without a frame
// hook. The counts are held by reference and belong to the test, which reads them after the steps.
class CountingBase : public Behaviour {
  public:
    explicit CountingBase(HookCounts& counts) : counts_(counts) {}

  protected:
    void Start() override { ++counts_.starts; }
    HookCounts& counts_;
};

class PublicUpdate : public CountingBase {
  public:
    using CountingBase::CountingBase;
    void Update() override { ++counts_.updates; }
};

class ProtectedLateUpdate : public CountingBase {
  public:
    using CountingBase::CountingBase;

  protected:
    void LateUpdate() override { ++counts_.lateUpdates; }
};

// Access limits who may name a member, not which override a virtual call reaches, so private hooks
// have to be called just like public ones.
class PrivateBoth : public CountingBase {
  public:
    using CountingBase::CountingBase;

  private:
    void Update() override { ++counts_.updates; }
    void LateUpdate() override { ++counts_.lateUpdates; }
};

// Declares no hook of its own; the override sits one level up, so looking at the class's own
// declarations alone would miss it.
class InheritsLateUpdate : public ProtectedLateUpdate {
  public:
    using ProtectedLateUpdate::ProtectedLateUpdate;
};

TEST(Lifecycle, FrameHooksRunWhereverTheOverrideIsDeclared) {
    struct Case {
        const char* name;
        // A function per row, because the component type is a template argument and cannot be
        // stored as plain data.
        std::function<void(GameObject&, HookCounts&)> add;
        // Filled in the order updates, lateUpdates, starts. Three frames give 3 for a hook that is
        // overridden and 0 for one that is not, and Start counts 1.
        HookCounts expected;
    };
    const std::vector<Case> cases = {
        {"no frame hook", [](GameObject& o, HookCounts& c) { o.AddComponent<CountingBase>(c); }, {0, 0, 1}},
        {"public Update", [](GameObject& o, HookCounts& c) { o.AddComponent<PublicUpdate>(c); }, {3, 0, 1}},
        {"protected LateUpdate",
         [](GameObject& o, HookCounts& c) { o.AddComponent<ProtectedLateUpdate>(c); },
         {0, 3, 1}},
        {"private Update and LateUpdate",
         [](GameObject& o, HookCounts& c) { o.AddComponent<PrivateBoth>(c); },
         {3, 3, 1}},
        {"LateUpdate of a base",
         [](GameObject& o, HookCounts& c) { o.AddComponent<InheritsLateUpdate>(c); },
         {0, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        HookCounts counts;
        c.add(GameObject::Create("A"), counts);
        for (int frame = 0; frame < 3; ++frame) {
            engine.Step();
        }
        EXPECT_EQ(counts.updates, c.expected.updates);
        EXPECT_EQ(counts.lateUpdates, c.expected.lateUpdates);
        EXPECT_EQ(counts.starts, c.expected.starts);
    }
}

// Destruction of behaviours still waiting for Start, from inside the Start batch and between frames, in the
// middle of long lists: the rest start and update once per frame, in start order.
TEST(Lifecycle, DestroyingBehavioursThatWaitForStartKeepsTheOthersInOrder) {
    Journal journal;
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(&GameObject::Create("n"));
    }
    struct Killer : Behaviour {
        // Both pointers are followed in Start without a check, so they must be set before the
        // first Step.
        GameObject* now = nullptr;
        GameObject* later = nullptr;
        void Start() override {
            DestroyImmediate(*now);
            Destroy(*later);
        }
    };
    // The killer starts first: it destroys c (later in the same batch) at once and d at the end of the frame.
    auto& killer = objects[1]->AddComponent<Killer>();
    killer.now = objects[2];
    killer.later = objects[3];
    // Recorders are added in the order b, a, c, d, e, while the object holding a was created
    // first. The expected journal has b before a, so Start and Update follow the order of
    // AddComponent, not that of object creation.
    objects[1]->AddComponent<Recorder>("b", journal);
    objects[0]->AddComponent<Recorder>("a", journal);
    objects[2]->AddComponent<Recorder>("c", journal);
    objects[3]->AddComponent<Recorder>("d", journal);
    objects[4]->AddComponent<Recorder>("e", journal);
    // Waiting, disabled and enabled again before its first frame, then destroyed between frames.
    auto& f = objects[5]->AddComponent<Recorder>("f", journal);
    // Leaving and rejoining while Start is still owed must not leave a stale entry behind: f is
    // destroyed just below and may not appear in any later frame.
    f.SetEnabled(false);
    f.SetEnabled(true);
    DestroyImmediate(*objects[5]);
    // Drops the creation entries and everything f recorded, including its destruction.
    journal.clear();
    engine.Step();
    engine.Step();
    const std::vector<std::string> frame = {"b.Update",     "a.Update",     "e.Update",
                                            "b.LateUpdate", "a.LateUpdate", "e.LateUpdate"};
    // c goes first because the killer's Start precedes the others in the batch. Neither c nor d
    // gets a Start, although d is only marked at that point.
    Journal expected = {"c.OnDisable", "c.OnDestroy", "b.Start", "a.Start", "e.Start"};
    expected.insert(expected.end(), frame.begin(), frame.end());
    // d is removed at the end of the first frame, so its entries fall between the two identical
    // frame blocks.
    expected.insert(expected.end(), {"d.OnDisable", "d.OnDestroy"});
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_THAT(journal, ElementsAreArray(expected));
}

}  // namespace
}  // namespace engine::core

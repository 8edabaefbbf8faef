/*
 * Loads, unloads and swaps scenes through the engine's SceneManager and checks which objects live
 * in which scene, and when. Scenes are registered as builder functions that run when a load
 * reaches its last frame or, for LoadScene and Start, within the call. Asynchronous requests wait
 * in a queue that moves on with each Step, over two frames unless SetOperationFrames says
 * otherwise. Builders, recorders and event handlers write to one journal, which makes their
 * relative order testable.
 */
#include "Journal.h"

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/core/SceneManager.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine::core {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using testing::Recorder;

// Looks for a sibling component in Awake: only works if Awake runs after the whole scene is built.
struct NeedsSibling : Behaviour {
    // Kept for the test to read. The "Level" builder adds this component before the Recorder it
    // looks for, so an Awake run straight from AddComponent would leave it false.
    bool sawSibling = false;
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
};

// Gives each test its own engine with two scenes ready to load. Registering only stores the
// builders; "build Level" reaches the journal when the scene is loaded.
class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        scenes().RegisterScene("Level", [this](Scene& scene) {
            journal_.push_back("build " + scene.name());
            auto& root = GameObject::Create("level-root");
            root.AddComponent<NeedsSibling>();
            root.AddComponent<Recorder>("level", journal_);
        });
        scenes().RegisterScene("Menu", [this](Scene&) {
            journal_.push_back("build Menu");
            GameObject::Create("menu-root").AddComponent<Recorder>("menu", journal_);
        });
    }
    SceneManager& scenes() { return engine_.scenes(); }

    // Must stay declared before engine_: members are destroyed in reverse, and objects that die
    // with the engine still write here.
    Journal journal_;
    Engine engine_;
};

// Takes the default two frames. The first Step brings progress to 1/2 with nothing built yet; the
// second builds the scene and completes the operation. Completion callbacks run after the build,
// so they can already find the new objects.
TEST_F(SceneTest, AdditiveLoadProgressesOverFramesAndBuildsOnTheLastOne) {
    int completions = 0;
    auto op = scenes().LoadSceneAsync("Level", LoadMode::Additive);
    op->AddCompleted([&](AsyncOperation& done) {
        ++completions;
        EXPECT_TRUE(done.isDone());
        EXPECT_NE(GameObject::Find("level-root"), nullptr);
    });
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    EXPECT_FALSE(op->isDone());

    engine_.Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.5f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("level-root"), nullptr);

    engine_.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);

    Scene* level = scenes().GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isLoaded());
    EXPECT_EQ(scenes().sceneCount(), 2);
    EXPECT_EQ(scenes().GetActiveScene().name(), "Untitled");  // additive keeps the active scene
    GameObject* root = GameObject::Find("level-root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(&root->scene(), level);  // built into its own scene, not the active one
    EXPECT_TRUE(root->GetComponent<NeedsSibling>()->sawSibling);
    // There is no level.Start: the build happens after this frame's Update, so Start has to wait
    // for the next frame.
    EXPECT_THAT(journal_, ElementsAre("build Level", "level.Awake", "level.OnEnable"));

    int late = 0;
    op->AddCompleted([&](AsyncOperation&) { ++late; });  // already done: runs at once
    EXPECT_EQ(late, 1);
}

// At one frame per operation, two requests need two Steps, because the second does not begin until
// the first is done. Index 0 is still the untitled scene, which puts the loaded ones at 1 and 2.
TEST_F(SceneTest, OperationsRunOneAfterAnotherInRequestOrder) {
    scenes().SetOperationFrames(1);
    auto level = scenes().LoadSceneAsync("Level", LoadMode::Additive);
    auto menu = scenes().LoadSceneAsync("Menu", LoadMode::Additive);
    engine_.Step();
    EXPECT_TRUE(level->isDone());
    EXPECT_FALSE(menu->isDone());
    engine_.Step();
    EXPECT_TRUE(menu->isDone());
    EXPECT_EQ(scenes().GetSceneAt(1).name(), "Level");
    EXPECT_EQ(scenes().GetSceneAt(2).name(), "Menu");
    EXPECT_FALSE(scenes().busy());
}

// sceneUnloading is raised while the objects can still be used, sceneUnloaded once they are
// destroyed. Code that needs a scene's objects for its cleanup therefore belongs in the first
// event.
TEST_F(SceneTest, UnloadDisposesBeforeObjectsDieAndReportsAfterwards) {
    scenes().SetOperationFrames(1);
    scenes().LoadSceneAsync("Level", LoadMode::Additive);
    engine_.Step();
    Scene& level = *scenes().GetSceneByName("Level");
    // A Ref turns false when its object is destroyed, which lets the handlers below tell the two
    // moments apart.
    Ref<GameObject> root(*GameObject::Find("level-root"));
    journal_.clear();

    scenes().sceneUnloading.Add([&](Scene& scene) {
        journal_.push_back("unloading " + scene.name() + (root ? " (objects alive)" : " (objects gone)"));
    });
    scenes().sceneUnloaded.Add([&](Scene& scene) {
        journal_.push_back("unloaded " + scene.name() + (root ? " (objects alive)" : " (objects gone)"));
    });
    auto op = scenes().UnloadSceneAsync("Level");
    engine_.Step();
    EXPECT_TRUE(op->isDone());
    // The unload lands in the Routines stage: after this frame's Update, before its LateUpdate.
    EXPECT_THAT(journal_, ElementsAre("level.Start", "level.Update", "unloading Level (objects alive)",
                                      "level.OnDisable", "level.OnDestroy", "unloaded Level (objects gone)"));
    EXPECT_FALSE(level.isLoaded());  // the Scene object itself stays valid
    EXPECT_EQ(scenes().GetSceneByName("Level"), nullptr);
    EXPECT_EQ(scenes().sceneCount(), 1);
}

// Scene objects outlive their unloading, so one that kept its root list would hold room for 300
// entries after every reload. Checking capacity rather than size catches a list that was emptied
// but not released.
TEST_F(SceneTest, ReloadingASceneManyTimesKeepsNoRootStorageOfTheUnloadedOnes) {
    scenes().SetOperationFrames(1);
    scenes().RegisterScene("Crowd", [](Scene&) {
        for (int i = 0; i < 300; ++i) {
            GameObject::Create("member");
        }
    });
    std::vector<Scene*> unloaded;
    for (int attempt = 0; attempt < 3; ++attempt) {
        scenes().LoadSceneAsync("Crowd", LoadMode::Additive);
        engine_.Step();
        Scene* crowd = scenes().GetSceneByName("Crowd");
        ASSERT_NE(crowd, nullptr);
        EXPECT_EQ(crowd->rootCount(), 300u);
        scenes().UnloadSceneAsync(*crowd);
        engine_.Step();
        // The pointer can be kept because an unloaded Scene stays valid; the name leads to a new
        // Scene on the next round.
        unloaded.push_back(crowd);
    }
    for (const Scene* scene : unloaded) {
        EXPECT_FALSE(scene->isLoaded());
        EXPECT_EQ(scene->roots().capacity(), 0u);
    }
}

// A load of an unknown name fails inside the request, without a Step. A failed operation counts as
// done but does not call its completion callbacks, so callers have to look at failed() as well.
TEST_F(SceneTest, BadRequestsFailWithALoggedErrorAndNeverComplete) {
    LogCapture log;
    bool completed = false;
    auto unknown = scenes().LoadSceneAsync("Nowhere");
    unknown->AddCompleted([&](AsyncOperation&) { completed = true; });
    EXPECT_TRUE(unknown->failed());
    EXPECT_TRUE(unknown->isDone());
    EXPECT_THAT(unknown->error(), ::testing::HasSubstr("'Nowhere'"));
    EXPECT_TRUE(log.Contains("Nowhere", spdlog::level::err));

    EXPECT_TRUE(scenes().UnloadSceneAsync("Nowhere")->failed());
    EXPECT_TRUE(scenes().UnloadSceneAsync(scenes().persistentScene())->failed());
    EXPECT_EQ(scenes().LoadScene("Nowhere"), nullptr);
    EXPECT_FALSE(engine_.Start("Nowhere"));

    // The last loaded scene cannot go: there would be nowhere to put new objects.
    auto last = scenes().UnloadSceneAsync(scenes().GetActiveScene());
    // Two frames are the default length of an operation, so this one has had its full run.
    engine_.Step();
    engine_.Step();
    EXPECT_TRUE(last->failed());
    EXPECT_EQ(scenes().sceneCount(), 1);
    // Checked last, so that a completion arriving late, during the Steps above, would be caught
    // too.
    EXPECT_FALSE(completed);
}

// Start needs no Step: when it returns, the new scene is active and the old one is unloaded along
// with the objects created in it, as the cleared strayRef shows.
TEST_F(SceneTest, StartReplacesTheUntitledSceneAtOnce) {
    Scene* untitled = &scenes().GetActiveScene();
    auto& stray = GameObject::Create("stray");
    Ref<GameObject> strayRef(stray);
    ASSERT_TRUE(engine_.Start("Level"));
    EXPECT_EQ(scenes().GetActiveScene().name(), "Level");
    EXPECT_EQ(scenes().sceneCount(), 1);
    EXPECT_FALSE(untitled->isLoaded());
    EXPECT_FALSE(strayRef);
    EXPECT_NE(GameObject::Find("level-root"), nullptr);
}

TEST_F(SceneTest, SingleLoadSwapsScenesAndDontDestroyOnLoadSurvives) {
    ASSERT_TRUE(engine_.Start("Level"));
    auto& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Recorder>("keeper", journal_);
    // Moves the object out of the active scene into the persistent one, which a Single load leaves
    // alone and sceneCount leaves out.
    DontDestroyOnLoad(keeper);
    EXPECT_TRUE(keeper.scene().isPersistent());
    EXPECT_NE(keeper.scene().handle(), scenes().GetActiveScene().handle());

    std::vector<std::string> changes;
    scenes().activeSceneChanged.Add(
        [&](Scene& from, Scene& to) { changes.push_back(from.name() + "->" + to.name()); });
    auto op = scenes().LoadSceneAsync("Menu", LoadMode::Single);
    engine_.Step();
    engine_.Step();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(scenes().sceneCount(), 1);
    EXPECT_EQ(scenes().GetActiveScene().name(), "Menu");
    // One direct change is reported, with no stop at an empty scene in between, and the old
    // scene's name can still be read in the handler.
    EXPECT_THAT(changes, ElementsAre("Level->Menu"));
    EXPECT_EQ(GameObject::Find("level-root"), nullptr);
    // The same address as before: the object was carried over, not built again.
    EXPECT_EQ(GameObject::Find("keeper"), &keeper);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "keeper.OnDestroy"), 0);
    // The persistent scene comes after the loaded scenes in searches.
    auto found = FindObjectsOfType<Recorder>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->label(), "menu");
    EXPECT_EQ(found[1]->label(), "keeper");

    LogCapture log;
    // A new child goes to its parent's scene, here the persistent one, and not to the active
    // scene. A nested object, on the other hand, cannot be moved by itself: the request is logged
    // as a warning and the object stays where it was.
    auto& child = GameObject::Create("child", &keeper.transform());
    auto& other = GameObject::Create("other");
    auto& nested = GameObject::Create("nested", &other.transform());
    DontDestroyOnLoad(nested);
    EXPECT_TRUE(log.Contains("not a root", spdlog::level::warn));
    EXPECT_TRUE(child.scene().isPersistent());
    EXPECT_FALSE(nested.scene().isPersistent());
}

// Only a loaded, ordinary scene can be made active; the persistent scene and an unloaded one are
// turned down with false. When the active scene is unloaded, the remaining one takes over, so new
// objects always have a place to go.
TEST_F(SceneTest, ActiveSceneChoosesWhereNewObjectsGo) {
    scenes().SetOperationFrames(1);
    scenes().LoadSceneAsync("Menu", LoadMode::Additive);
    engine_.Step();
    Scene& menu = *scenes().GetSceneByName("Menu");
    EXPECT_TRUE(scenes().SetActiveScene(menu));
    EXPECT_FALSE(scenes().SetActiveScene(scenes().persistentScene()));
    EXPECT_EQ(&GameObject::Create("new").scene(), &menu);

    scenes().UnloadSceneAsync(menu);
    engine_.Step();
    EXPECT_EQ(scenes().GetActiveScene().name(), "Untitled");
    EXPECT_FALSE(scenes().SetActiveScene(menu));
}

// The exception stops at the manager and is logged. What the builder made before it threw stays,
// one root here, and LoadScene still returns the scene, so the pointer alone does not tell a
// complete build from a broken one.
TEST_F(SceneTest, BuilderThatThrowsLeavesAPartialSceneAndALoggedError) {
    LogCapture log;
    scenes().RegisterScene("Broken", [](Scene&) {
        GameObject::Create("half-built");
        throw std::runtime_error("missing asset");
    });
    Scene* broken = scenes().LoadScene("Broken", LoadMode::Additive);
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->isLoaded());
    EXPECT_EQ(broken->rootCount(), 1u);
    EXPECT_TRUE(log.Contains("missing asset", spdlog::level::err));
}

}  // namespace
}  // namespace engine::core

/*
 * Checks the transform hierarchy with numbers that can be worked out by hand: Euler angles and
 * quaternions, world values under moved, turned and scaled parents, reparenting, sibling order and
 * change notification. In these tests x is right, y is up and z is forward, and angles are in
 * degrees. World values are cached and renewed on reading, so several tests read, change and read
 * again; that order is part of what they test. Comparisons allow a small tolerance except where a
 * value has to stay exactly the same.
 */
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine::core {
namespace {

// Absolute tolerance per component. Tests that turn rotations back into degrees pass a larger one,
// since those conversions lose more precision.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
    if (glm::all(glm::epsilonEqual(actual, expected, eps))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// Same rotation, whatever the sign of the quaternion.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. For unit
    // quaternions the dot product is the cosine of half the angle between them, so this limit lets
    // through a difference of up to about half a degree.
    if (std::abs(glm::dot(a, b)) > 1.0f - 1e-5f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ, dot = " << glm::dot(a, b);
}

// Each row turns one axis vector, so a wrong sign or a wrong order of turns shows up as a
// different axis. Rows with two angles pin down the order: z acts on the vector first, then x,
// then y.
TEST(TransformEuler, AxesTurnAsDocumented) {
    struct Row {
        glm::vec3 euler;
        glm::vec3 input;
        glm::vec3 expected;
    };
    const Row rows[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // +90 about y turns forward into right
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // +90 about x tips forward down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // +90 about z turns right into up
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x first, then y: the down vector is left alone by y
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},   // up -> forward (x) -> right (y)
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z first: right -> up, then y keeps up
        {{-90, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "euler " << row.euler.x << "," << row.euler.y << "," << row.euler.z);
        EXPECT_TRUE(Near(Transform::Euler(row.euler) * row.input, row.expected));
    }
}

// A quaternion product acts from right to left, so z stands last and is applied first. The three
// angles differ, so mixing up any two of them would fail.
TEST(TransformEuler, CompositionIsYThenXThenZ) {
    const glm::quat expected = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
    EXPECT_TRUE(SameRotation(Transform::Euler({30, 45, 60}), expected));
}

// Angles come back in 0 to 360 with 360 itself left out: -10 becomes 350 and 720 becomes 0. The
// last row is so near 360 that it rounds to it as a float, and it must read as 0. The rows with y
// at 193 and 167 guard against an equal but unexpected answer, since (180, 13, 180) is the same
// rotation as (0, 193, 0).
TEST(TransformEuler, RoundTripsIntoTheZeroTo360Range) {
    struct Row {
        glm::vec3 input;
        glm::vec3 expected;
    };
    const Row rows[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},    {{-10, 0, 0}, {350, 0, 0}},
        {{0, 270, 0}, {0, 270, 0}},     {{0, -90, 0}, {0, 270, 0}},      {{45, 135, 300}, {45, 135, 300}},
        {{0, 193, 0}, {0, 193, 0}},     {{0, 167, 0}, {0, 167, 0}},      {{0, 720, 0}, {0, 0, 0}},
        {{80, 10, 350}, {80, 10, 350}}, {{0, 359.99999f, 0}, {0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "euler " << row.input.x << "," << row.input.y << "," << row.input.z);
        EXPECT_TRUE(Near(Transform::ToEuler(Transform::Euler(row.input)), row.expected, 2e-3f));
    }
}

// With x at 90 or -90, the y and z turns share one axis, so many triples give the same rotation.
// ToEuler settles on z = 0 and puts the whole turn into y: (90, 30, 20) is the same as (90, 10,
// 0), and (-90, 40, 10) the same as (-90, 50, 0). The test therefore compares rotations, not the
// input angles.
TEST(TransformEuler, GimbalLockStillGivesTheSameRotation) {
    for (const glm::vec3 input : {glm::vec3(90, 30, 20), glm::vec3(-90, 40, 10), glm::vec3(90, 0, 45)}) {
        const glm::quat q = Transform::Euler(input);
        const glm::vec3 euler = Transform::ToEuler(q);
        EXPECT_TRUE(SameRotation(Transform::Euler(euler), q));
        EXPECT_FLOAT_EQ(euler.z, 0.0f);
    }
}

// Keeps an engine alive for each test, since the objects that carry the transforms are created in
// its active scene.
class TransformTest : public ::testing::Test {
  protected:
    Engine engine_;
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    auto& grandchild = GameObject::Create("grandchild", &child.transform());
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({1, 0, 0});
    grandchild.transform().SetLocalPosition({0, 0, 1});

    // Parent scale 2 and turn +90 about y: local +x becomes world -z, twice as long.
    EXPECT_TRUE(Near(child.transform().position(), {1, 2, 1}));
    // The child adds no turn of its own, so local +z, doubled by the parent's scale, points along
    // world +x: (1, 2, 1) + (2, 0, 0).
    EXPECT_TRUE(Near(grandchild.transform().position(), {3, 2, 1}));
    EXPECT_TRUE(Near(grandchild.transform().forward(), {1, 0, 0}));
    // The way back: less the child's position this is (2, 0, 0), turned back (0, 0, 2), and halved
    // (0, 0, 1), which is the grandchild's local position.
    EXPECT_TRUE(Near(child.transform().InverseTransformPoint({3, 2, 1}), {0, 0, 1}));
    // Directions take only the rotation: the parent's scale of 2 does not lengthen the result, nor
    // does its position shift it.
    EXPECT_TRUE(Near(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(Near(parent.transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(grandchild.transform().lossyScale(), {2, 2, 2}));

    // Cached world values must notice a change further up after they were read.
    parent.transform().SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(grandchild.transform().position(), {2, 0, -2}));
    parent.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Without the turn, the child's doubled offset (2, 0, 0) and the grandchild's (0, 0, 2) simply
    // add up.
    EXPECT_TRUE(Near(grandchild.transform().position(), {2, 0, 2}));
    // In a glm matrix the fourth column holds the translation, so the matrix has to agree with
    // position().
    EXPECT_TRUE(Near(glm::vec3(grandchild.transform().localToWorldMatrix()[3]), {2, 0, 2}));
}

// The rows run in order on the same two objects and each starts from what the previous one left,
// so moving or inserting a row can change what "same" means for those after it. Only whether the
// version differs is checked, not by how much.
TEST_F(TransformTest, VersionMovesWithAnyChangeUpTheChainButNotWithARewrite) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    Transform& p = parent.transform();
    Transform& c = child.transform();
    p.SetLocalPosition({1, 2, 3});
    c.SetLocalEulerAngles({0, 45, 0});
    struct Row {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    const std::vector<Row> rows{
        {"same position",
         [&] {
             p.SetLocalPosition({1, 2, 3});
         },
         false},
        {"same rotation",
         [&] {
             c.SetLocalEulerAngles({0, 45, 0});
         },
         false},
        {"same scale",
         [&] {
             p.SetLocalScale({1, 1, 1});
         },
         false},
        {"same world pose", [&] { c.SetPositionAndRotation(c.position(), c.rotation()); }, false},
        {"parent moved",
         [&] {
             p.SetLocalPosition({1, 2, 4});
         },
         true},
        {"parent moved twice before a read",
         [&] {
             // Two changes with no read in between: the second finds the child already marked as
             // changed, and the next version() must still differ.
             p.SetLocalPosition({0, 0, 0});
             p.SetLocalScale({2, 2, 2});
         },
         true},
        {"own rotation",
         [&] {
             c.SetLocalEulerAngles({0, 90, 0});
         },
         true},
        {"negative zero is a new value",
         [&] {
             // -0.0f == 0.0f is true, so a rewrite cannot be recognised here by ordinary float
             // comparison.
             c.SetLocalPosition({-0.0f, 0, 0});
         },
         true},
        {"reparented", [&] { c.SetParent(nullptr); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::uint64_t before = c.version();
        // Reading the matrix also brings the cached values up to date before the change is made.
        const glm::mat4 matrix = c.localToWorldMatrix();
        row.change();
        EXPECT_EQ(c.version() != before, row.moves);
        if (!row.moves) {
            // Exact equality on purpose: after a rewrite of the same values not even a rounding
            // difference may appear.
            EXPECT_EQ(c.localToWorldMatrix(), matrix);
        }
    }
}

// World values are converted into the parent's space when set. The offset from the parent is (0,
// 1, 3), and turning it back by 90 about y gives (-3, 1, 0). The rotation works the same way: 180
// in the world less the parent's 90 leaves 90.
TEST_F(TransformTest, SettingWorldValuesUnderARotatedParent) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetPosition({5, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    auto& child = GameObject::Create("child", &parent.transform());
    child.transform().SetPosition({5, 1, 3});
    child.transform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(Near(child.transform().position(), {5, 1, 3}));
    EXPECT_TRUE(Near(child.transform().localPosition(), {-3, 1, 0}));
    EXPECT_TRUE(Near(child.transform().eulerAngles(), {0, 180, 0}, 1e-3f));
    EXPECT_TRUE(Near(child.transform().localEulerAngles(), {0, 90, 0}, 1e-3f));
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesOnRequest) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});

    auto& kept = GameObject::Create("kept");
    kept.transform().SetLocalPosition({1, 2, 3});
    kept.transform().SetLocalEulerAngles({0, 45, 0});
    // With true the world pose stays, and the local values absorb the parent: a world scale of 1
    // under a parent scale of 2 becomes 0.5.
    kept.transform().SetParent(&parent.transform(), true);
    EXPECT_TRUE(Near(kept.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(kept.transform().rotation(), Transform::Euler({0, 45, 0})));
    EXPECT_TRUE(Near(kept.transform().lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(kept.transform().localScale(), {0.5f, 0.5f, 0.5f}));

    auto& moved = GameObject::Create("moved");
    moved.transform().SetLocalPosition({1, 0, 0});
    // With false the local values stay and the object jumps in the world: (1, 0, 0) is doubled,
    // turned to (0, 0, -2) and added to the parent's (10, 0, 0).
    moved.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(Near(moved.transform().localPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(moved.transform().position(), {10, 0, -2}));

    kept.transform().SetParent(nullptr, true);
    EXPECT_EQ(kept.transform().parent(), nullptr);
    EXPECT_TRUE(Near(kept.transform().position(), {1, 2, 3}));
    // Only "moved" is left: detaching "kept" also took it out of the parent's list of children.
    EXPECT_EQ(parent.transform().childCount(), 1u);
}

// Accepting either call would close a loop in the parent chain, and a walk up to the root would
// never end. Both are refused, for a child and for the object itself, and the hierarchy stays as
// it was.
TEST_F(TransformTest, RefusesToParentUnderItsOwnDescendant) {
    LogCapture log;
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b", &a.transform());
    a.transform().SetParent(&b.transform());
    a.transform().SetParent(&a.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
    EXPECT_TRUE(log.Contains("own descendant", spdlog::level::err));
}

// An object's own active flag is not touched by its parent; only the effective state follows the
// hierarchy. The count of two enables is one from adding the component to an active object and one
// from leaving the hidden parent.
TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDisablesAndBack) {
    struct Flag : Behaviour {
        int enables = 0;
        int disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& object = GameObject::Create("object");
    auto& flag = object.AddComponent<Flag>();
    object.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(object.activeInHierarchy());
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(flag.disables, 1);
    object.transform().SetParent(nullptr);
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_EQ(flag.enables, 2);
}

TEST_F(TransformTest, FindsChildrenByNameAndPathAndOrdersSiblings) {
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", &root.transform());
    auto& b = GameObject::Create("b", &root.transform());
    auto& c = GameObject::Create("c", &root.transform());
    auto& deep = GameObject::Create("deep", &b.transform());
    deep.SetActive(false);

    EXPECT_EQ(root.transform().Find("b"), &b.transform());
    EXPECT_EQ(root.transform().Find("b/deep"), &deep.transform());  // inactive objects are found
    EXPECT_EQ(root.transform().Find("deep"), nullptr);              // only direct children by plain name
    EXPECT_EQ(root.transform().Find("b/missing"), nullptr);
    EXPECT_EQ(root.transform().Find(""), nullptr);
    EXPECT_EQ(&deep.transform().root(), &root.transform());
    EXPECT_TRUE(deep.transform().IsChildOf(root.transform()));
    EXPECT_FALSE(a.transform().IsChildOf(b.transform()));

    // The order goes from a, b, c to c, a, b. An index past the end, such as 99, is held at the
    // last place, giving a, b, c, and moving a to the end then gives b, c, a.
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(&root.transform().GetChild(0), &c.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1u);
    c.transform().SetSiblingIndex(99);
    EXPECT_EQ(c.transform().GetSiblingIndex(), 2u);
    a.transform().SetAsLastSibling();
    EXPECT_EQ(&root.transform().GetChild(2), &a.transform());
}

TEST_F(TransformTest, RotateTranslateAndLookAt) {
    auto& object = GameObject::Create("o");
    object.transform().Rotate({0, 90, 0});
    // Translate works in the object's own space by default: after the turn of 90 about y, its
    // forward is world +x.
    object.transform().Translate({0, 0, 2});
    EXPECT_TRUE(Near(object.transform().position(), {2, 0, 0}));
    object.transform().Translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(Near(object.transform().position(), {2, 0, 1}));
    // The turn is about world x, along which the object already points, so forward stays and only
    // up swings from +y to +z.
    object.transform().Rotate({1, 0, 0}, 90.0f, Space::World);
    EXPECT_TRUE(Near(object.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(object.transform().up(), {0, 0, 1}));

    object.transform().SetPosition({0, 0, 0});
    object.transform().LookAt(glm::vec3(0, 0, -5));
    EXPECT_TRUE(Near(object.transform().forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(object.transform().up(), {0, 1, 0}));
    // The view direction is parallel to the usual up vector here, so a cross product of the two
    // would be zero and another reference is needed.
    object.transform().LookAt(glm::vec3(0, 3, 0));  // straight up: still a valid rotation
    EXPECT_TRUE(Near(object.transform().forward(), {0, 1, 0}));
    // The target equals the position, which leaves no direction to look in, so the previous
    // rotation is kept.
    object.transform().LookAt(glm::vec3(0, 0, 0));  // onto itself: unchanged
    EXPECT_TRUE(Near(object.transform().forward(), {0, 1, 0}));
}

// Records what a watcher hears, by object name.
struct Listener : TransformWatcher {
    std::vector<std::string> heard;
    void TransformChanged(Transform& transform) override { heard.push_back(transform.gameObject().name()); }
    // Reads the object's name, so this call has to come while the GameObject can still be used.
    // The "~" sets deletions apart from changes in the one list.
    void TransformDeleted(Transform& transform) override {
        heard.push_back("~" + transform.gameObject().name());
    }
};

// Setting the same watcher again is allowed, but replacing it with another is a programming error:
// the slot has to be freed with nullptr first.
TEST_F(TransformTest, ASecondWatcherCannotTakeTheSlot) {
    auto& object = GameObject::Create("watched");
    Listener first;
    Listener second;
    object.transform().SetWatcher(&first);
    object.transform().SetWatcher(&first);
    // The death is expected only in debug builds, where it happens in a child process and leaves
    // this one's slot as it was; with NDEBUG the statement simply runs here.
    EXPECT_DEBUG_DEATH(object.transform().SetWatcher(&second), "another watcher");
    object.transform().SetWatcher(nullptr);
    object.transform().SetWatcher(&second);
    EXPECT_EQ(object.transform().watcher(), &second) << "free again once the first let go";
    // Let go before the end of the test: the listeners are locals and die before engine_, which
    // still owns the watched object.
    object.transform().SetWatcher(nullptr);
}

// A watcher is told once when a clean transform becomes dirty, then nothing until the next read
// cleans it again. The three "child" entries come from the first move, the parent's turn and the
// reparenting, each after a read; the deletion is the fourth.
TEST_F(TransformTest, WatcherHearsTheFirstChangeAfterEachReadAndTheDeletion) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    auto& other = GameObject::Create("other");
    Listener listener;
    Listener mirror;  // the second slot hears the same, beside the first
    child.transform().SetMirrorWatcher(&mirror);
    child.transform().SetWatcher(&listener);
    other.transform().SetWatcher(&listener);
    // These reads are made for their side effect: they leave both transforms clean, so that the
    // next change counts as a first one.
    child.transform().version();
    other.transform().version();

    child.transform().SetLocalPosition({1, 0, 0});
    child.transform().SetLocalPosition({2, 0, 0});  // still dirty: nothing new to tell
    child.transform().SetLocalPosition({2, 0, 0});  // no change at all
    // The result is not needed; without this read the parent's turn below would find the child
    // still dirty and go unheard.
    child.transform().position();
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    child.transform().version();
    child.transform().SetParent(nullptr);
    // Once the slot is cleared, neither the move nor the deletion of "other" is reported, which is
    // why its name is missing from the list.
    other.transform().SetWatcher(nullptr);
    other.transform().SetLocalPosition({0, 1, 0});
    DestroyImmediate(child);
    DestroyImmediate(other);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"child", "child", "child", "~child"}));
    EXPECT_EQ(mirror.heard, listener.heard);
}

}  // namespace
}  // namespace engine::core

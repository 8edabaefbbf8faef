/*
 * Checks how named templates turn a builder function into a live object tree. The fixture
 * registers a "Car" template whose root and child door both carry a Recorder writing to a shared
 * journal, so the tests can read the order of lifecycle calls. Instantiate runs the builder on an
 * inactive root, then the instantiate hooks, and only then lets the tree wake up. The remaining
 * tests cover poses, hook removal, failing builders and templates nested in one another.
 */
#include "Journal.h"

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Templates.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::core {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using testing::Recorder;

class TemplatesTest : public ::testing::Test {
  protected:
    TemplatesTest() {
        // The builder captures this and runs at Instantiate time, not here, so it may use journal_
        // as long as the fixture lives.
        templates().Register("Car", [this](GameObject& root) {
            root.transform().SetLocalScale({2, 2, 2});
            root.AddComponent<Recorder>("car", journal_);
            auto& door = GameObject::Create("door", &root.transform());
            door.AddComponent<Recorder>("door", journal_);
        });
    }
    Templates& templates() { return engine_.templates(); }

    // Declared before engine_ and therefore destroyed after it, so recorders still owned by the
    // engine at teardown have a journal to write to.
    Journal journal_;
    Engine engine_;
};

TEST_F(TemplatesTest, InstantiateBuildsAFreshTreeAndHooksSeeItBeforeAwake) {
    std::vector<std::string> hookSaw;
    templates().AddInstantiateHook([&](GameObject& root) {
        hookSaw.push_back(root.name() + (root.activeInHierarchy() ? " active" : " inactive"));
        hookSaw.push_back(std::to_string(root.GetComponentsInChildren<Recorder>(true).size()) + " recorders");
        // Reads 0 for the first car and 4 for the second: by then the first car's two recorders
        // have each logged Awake and OnEnable, while the second car has logged nothing.
        hookSaw.push_back(std::to_string(journal_.size()) + " hooks so far");
    });
    auto& parent = GameObject::Create("[CARS]");
    // The offset tells local from world position: a car created under this parent keeps local (0,
    // 0, 0) and so ends up at world (0, 0, 50).
    parent.transform().SetPosition({0, 0, 50});

    auto& first = templates().Instantiate("Car", &parent.transform());
    auto& second = templates().Instantiate("Car");
    EXPECT_NE(&first, &second);
    EXPECT_NE(first.InstanceId(), second.InstanceId());
    EXPECT_EQ(first.name(), "Car");
    EXPECT_EQ(first.transform().parent(), &parent.transform());
    EXPECT_EQ(first.transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(first.transform().position(), glm::vec3(0, 0, 50));
    EXPECT_EQ(second.transform().parent(), nullptr);
    EXPECT_EQ(second.transform().position(), glm::vec3(0));
    EXPECT_EQ(second.transform().localScale(), glm::vec3(2));  // the builder's own values stay
    EXPECT_TRUE(second.activeInHierarchy());
    EXPECT_THAT(hookSaw, ElementsAre("Car inactive", "2 recorders", "0 hooks so far", "Car inactive",
                                     "2 recorders", "4 hooks so far"));
    // Awake and OnEnable run back to back per component, the root before its child, instead of all
    // Awakes first.
    EXPECT_THAT(journal_, ElementsAre("car.Awake", "car.OnEnable", "door.Awake", "door.OnEnable", "car.Awake",
                                      "car.OnEnable", "door.Awake", "door.OnEnable"));
}

TEST_F(TemplatesTest, InstantiateAtAPoseAndRemoveHooks) {
    int calls = 0;
    const CallbackId id = templates().AddInstantiateHook([&](GameObject&) { ++calls; });
    auto& car = templates().Instantiate("Car", {1, 2, 3}, Transform::Euler({0, 90, 0}));
    EXPECT_EQ(car.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(templates().RemoveInstantiateHook(id));
    // Runs after the hook was removed, so the counter stays at 1.
    templates().Instantiate("Car");
    EXPECT_EQ(calls, 1);
}

TEST_F(TemplatesTest, UnknownNameAndFailingBuilderThrowAndLeaveNothing) {
    EXPECT_FALSE(templates().Has("Truck"));
    // Uses try and catch because the complete message is compared, including the requested name.
    try {
        templates().Instantiate("Truck");
        FAIL() << "expected an exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "[Templates] Can't find template with name: Truck");
    }

    // Adds a component and a child before throwing, so there is a half-built tree that Instantiate
    // has to clear away before passing the exception on.
    templates().Register("Broken", [this](GameObject& root) {
        root.AddComponent<Recorder>("broken", journal_);
        GameObject::Create("part", &root.transform());
        throw std::runtime_error("no mesh");
    });
    const std::size_t rootsBefore = engine_.scenes().GetActiveScene().rootCount();
    EXPECT_THAT([&] { templates().Instantiate("Broken"); },
                ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr("no mesh")));
    EXPECT_EQ(engine_.scenes().GetActiveScene().rootCount(), rootsBefore);
    EXPECT_TRUE(journal_.empty());  // never woke up, so no OnDestroy either
}

TEST_F(TemplatesTest, NestedTemplatesReachTheHooksOnceWithTheOuterTree) {
    // The inner Instantiate runs while the Street builder is still working. It must not call the
    // hooks itself, because the outer call later hands them the whole tree, car included.
    templates().Register("Street",
                         [this](GameObject& root) { templates().Instantiate("Car", &root.transform()); });
    std::vector<std::string> roots;
    templates().AddInstantiateHook([&](GameObject& root) { roots.push_back(root.name()); });
    auto& street = templates().Instantiate("Street");
    EXPECT_THAT(roots, ElementsAre("Street"));
    // One recorder on the car and one on its door, both found from the street root.
    EXPECT_EQ(street.GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_THAT(templates().names(), ElementsAre("Car", "Street"));
}

}  // namespace
}  // namespace engine::core

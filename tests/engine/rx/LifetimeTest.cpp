/*
 * Checks that AddTo ties a subscription to the life of a game object. One test destroys the object
 * directly and the other unloads its scene; both then step the engine, because the removal happens
 * during frames and not in the call that asks for it.
 */
#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/rx/Subject.h>

#include "EngineFixture.h"

namespace engine::rx {
namespace {

using Lifetime = testing::EngineTest;

TEST_F(Lifetime, SubscriptionEndsWhenItsObjectIsDestroyed) {
    Subject<int> subject;
    int received = 0;
    auto& object = core::GameObject::Create("Owner");
    subject.Subscribe([&received](int) { ++received; }).AddTo(object);
    subject.OnNext(1);
    core::Destroy(object);
    subject.OnNext(2);
    EXPECT_TRUE(subject.HasObservers()) << "destruction is deferred to the end of the frame";
    RunFrames(1);
    subject.OnNext(3);
    EXPECT_EQ(received, 2);
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(Lifetime, InactiveObjectsEndTheirSubscriptionsWithTheirScene) {
    engine().scenes().RegisterScene("Level", [](core::Scene&) {});
    engine().scenes().RegisterScene("Other", [](core::Scene&) {});
    auto* level = engine().scenes().LoadScene("Level", core::LoadMode::Additive);
    ASSERT_NE(level, nullptr);
    // Hidden is created in the active scene, so Level must be active for its unloading to reach
    // the object.
    ASSERT_TRUE(engine().scenes().SetActiveScene(*level));
    Subject<int> subject;
    auto& hidden = core::GameObject::Create("Hidden");
    // Done before AddTo, so the clean-up cannot depend on the object having been active with the
    // subscription attached.
    hidden.SetActive(false);
    subject.Subscribe([](int) {}).AddTo(hidden);
    ASSERT_NE(engine().scenes().LoadScene("Other", core::LoadMode::Additive), nullptr);
    engine().scenes().UnloadSceneAsync("Level");
    RunFrames(5);
    EXPECT_FALSE(subject.HasObservers());
}

}  // namespace
}  // namespace engine::rx

/*
 * Checks that moved, added and removed colliders are where queries and controllers expect them.
 * Most tests call the world's Step directly, change a transform or destroy an object between two
 * steps, and then probe from above with a ray. The last one works through controller moves
 * instead, where a remembered set of nearby colliders could be out of date.
 */
#include "PhysicsFixture.h"

#include <engine/physics/SphereCollider.h>

#include <memory>

namespace engine::physics::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Holds a transform's mirror slot, as another world would.
struct SlotHolder : core::TransformWatcher {
    // Both notifications are dropped, so a move of a transform held this way reaches nobody
    // through its watcher.
    void TransformChanged(core::Transform&) override {}
    void TransformDeleted(core::Transform&) override {}
};

class SyncTest : public PhysicsTest {
  protected:
    // A row of unmoved boxes around the ones a case moves, so a step has plenty to pass over.
    void SetUp() override {
        for (int i = 0; i < 40; ++i) {
            // The row runs from x = -60 to 57 at z = 30, away from the places that the tests
            // probe.
            Box("still" + std::to_string(i), {static_cast<float>(i) * 3.0f - 60.0f, 0.0f, 30.0f},
                {1.0f, 1.0f, 1.0f});
        }
    }

    bool HitsAt(const glm::vec3& place, const std::string& name) {
        // The ray covers 5 m above to 5 m below the place, and the nearest solid has to carry the
        // name, so something else lying on top counts as a miss.
        const auto hit = world.Raycast(place + glm::vec3(0.0f, 5.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 10.0f);
        return hit.has_value() && hit->collider->gameObject().name() == name;
    }
};

TEST_F(SyncTest, AStepSeesEveryMovedColliderWhateverMovedIt) {
    SlotHolder holder;
    core::Transform* held = nullptr;
    struct Case {
        const char* name;
        std::function<core::GameObject&()> make;  // returns the object to move
    };
    // The cases differ in how the move reaches the collider: on its own transform, through a
    // parent, for two colliders sharing one object, and on a transform whose watcher slot was
    // taken before the collider arrived.
    const std::vector<Case> cases = {
        {"itself",
         [this]() -> core::GameObject& {
             return Box("itself", {}, {1, 1, 1});
         }},
        {"child",
         []() -> core::GameObject& {
             auto& parent = core::GameObject::Create("parent");
             auto& child = core::GameObject::Create("child", &parent.transform());
             child.AddComponent<BoxCollider>();
             return parent;
         }},
        {"pair",
         [this]() -> core::GameObject& {
             auto& object = Box("pair", {}, {0.2f, 0.2f, 0.2f});
             object.AddComponent<SphereCollider>().SetRadius(0.5f);
             return object;
         }},
        {"unwatched",
         [&holder, &held]() -> core::GameObject& {
             auto& object = core::GameObject::Create("unwatched");
             held = &object.transform();
             held->SetMirrorWatcher(&holder);
             object.AddComponent<BoxCollider>();
             return object;
         }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::GameObject& moved = c.make();
        world.Step(kFrame);
        const glm::vec3 from = moved.transform().position();
        // Objects start at the origin and x grows by 4 m per case, so they end at x = 4, 8, 12 and
        // 16 with z = -6. That leaves the origin empty for the next case and keeps the earlier
        // ones apart.
        const glm::vec3 to = from + glm::vec3(x += 4.0f, 0.0f, -6.0f);
        moved.transform().SetPosition(to);
        world.Step(kFrame);
        EXPECT_TRUE(HitsAt(to, c.name));
        EXPECT_FALSE(HitsAt(from, c.name));
    }
    // The holder is a local of this test while the object lives on, so the slot must be emptied
    // before the holder goes away.
    held->SetMirrorWatcher(nullptr);
}

TEST_F(SyncTest, AColliderMovedAndDestroyedBeforeTheStepIsGone) {
    auto& box = Box("gone", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& stays = Box("stays", {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    world.Step(kFrame);
    box.transform().SetPosition({2.0f, 0.0f, 0.0f});
    // A second collider moves in the same interval, which shows that the destroyed one doesn't
    // keep the step from handling the others.
    stays.transform().SetPosition({6.0f, 0.0f, 0.0f});
    core::DestroyImmediate(box);
    world.Step(kFrame);
    EXPECT_FALSE(world.Raycast({2.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f).has_value());
    EXPECT_TRUE(HitsAt({6.0f, 0.0f, 0.0f}, "stays"));
}

// A static goes straight into the tree whose colliders controllers keep in a cache around them; joining
// must make them look again.
TEST_F(PhysicsTest, AStaticAddedWhereAControllerLooksBlocksItsNextMove) {
    Box("ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
    auto& c = Controller("rider", {0.0f, 0.0f, 0.0f});
    // These moves let the controller look around itself before the wall exists, so that there is
    // something remembered to go stale.
    Run(5, [&] { c.SimpleMove({0.0f, 0.0f, 3.0f}); });
    const float z = c.transform().position().z;
    // Shaped while inactive, so that it joins the world once, already whole.
    auto& wall = core::GameObject::Create("wall");
    wall.SetActive(false);
    wall.transform().SetPosition({0.0f, 1.0f, z + 1.0f});
    wall.AddComponent<BoxCollider>().SetSize({4.0f, 2.0f, 0.2f});
    wall.SetActive(true);
    Run(30, [&] { c.SimpleMove({0.0f, 0.0f, 3.0f}); });
    // The wall's near face is half its 0.2 m thickness before its centre, and the radius takes
    // another 0.5 m, so the rider stops 0.4 m further on. Unblocked it would cover 1.5 m.
    EXPECT_NEAR(c.transform().position().z, z + 1.0f - 0.1f - 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine::physics::testing

/*
 * Compares PositionRotationTranslateSystem, which skips unchanged views, with a plain version that
 * writes every linked view. Two identical rigs receive the same changes; the system pins one and
 * PinNaively the other, and their world matrices must then agree bit for bit. The scenarios run
 * one after another on the same rigs, so each starts from the state the previous one left. A
 * second test deletes views while the system still knows them and then tears the system down.
 */
#include <ecs/Components.h>
#include <ecs/game/level/PositionRotationTranslateSystem.h>
#include <ecs/game/views/LinkableView.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/ecs/SystemGroup.h>
#include <engine/ecs/World.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace doorzone::test {
namespace {

using engine::core::GameObject;
using engine::core::Transform;
using engine::ecs::Entity;

// Views under a root, some nested, each linked to an entity with position and rotation components.
struct Rig {
    engine::ecs::World world;
    // Entities and objects share their indices, in order of Add: 0 car, 1 door, 2 chunk, 3 early,
    // 4 parent. The scenarios address them by these numbers, so a change to Build's order changes
    // what they test.
    std::vector<Entity> entities;
    std::vector<GameObject*> objects;

    Entity Add(GameObject& object, glm::vec3 position, float yaw) {
        auto& view = object.AddComponent<LinkableView>();
        const Entity entity = world.NewEntity();
        world.GetOrAdd<LinkComponent>(entity).View = &view;
        world.GetOrAdd<PositionComponent>(entity).Value = position;
        world.GetOrAdd<RotationComponent>(entity).Value = Transform::Euler({0.0f, yaw, 0.0f});
        entities.push_back(entity);
        objects.push_back(&object);
        return entity;
    }
    void Build() {
        auto& root = GameObject::Create("root");
        auto& car = GameObject::Create("car", &root.transform());
        Add(car, {1.0f, 0.0f, 10.0f}, 0.0f);
        Add(GameObject::Create("door", &car.transform()), {1.5f, 0.5f, 10.5f}, 30.0f);
        Add(GameObject::Create("chunk"), {0.0f, 0.0f, 20.0f}, 90.0f);
        // Linked before its parent: its pin is met first in each walk.
        auto& early = GameObject::Create("early");
        auto& parent = GameObject::Create("parent");
        // Passing false keeps the local pose rather than the world pose. Early is linked first
        // although it is the child, so in each pass its parent is written after it and can carry
        // it away.
        early.transform().SetParent(&parent.transform(), false);
        Add(early, {2.0f, 1.0f, 3.0f}, 10.0f);
        Add(parent, {-1.0f, 0.0f, 4.0f}, 45.0f);
    }
};

// Pins every linked view as the system's contract says, reading and writing every transform.
void PinNaively(engine::ecs::World& world) {
    auto positions = world.GetFilter<engine::ecs::Inc<PositionComponent, LinkComponent>>();
    for (const uint32_t i : positions) {
        if (ILinkable* view = positions.Get2(i).View) {
            view->Transform().SetPosition(positions.Get1(i).Value);
        }
    }
    auto rotations = world.GetFilter<engine::ecs::Inc<RotationComponent, LinkComponent>>();
    for (const uint32_t i : rotations) {
        if (ILinkable* view = rotations.Get2(i).View) {
            view->Transform().SetRotation(rotations.Get1(i).Value);
        }
    }
}

bool SameBits(const glm::mat4& a, const glm::mat4& b) {
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different, so the
    // system must reach the same result by equivalent arithmetic.
    return std::memcmp(&a, &b, sizeof(glm::mat4)) == 0;
}

// One named change. It is applied once to each rig, so it may touch only the rig it is given.
struct Step {
    const char* name;
    std::function<void(Rig&)> apply;
};

// The system skips views it knows to be unchanged; every frame of every scenario must leave each object
// exactly (bit for bit) where the naive pin leaves its twin.
TEST(PositionRotationTranslate, SkippingLeavesEveryViewWhereTheNaivePinWould) {
    const std::vector<Step> steps = {
        {"nothing changes", [](Rig&) {}},
        {"a view moved by someone else",
         [](Rig& r) {
             r.objects[2]->transform().SetPosition({5.0f, 5.0f, 5.0f});
         }},
        {"a view turned by someone else",
         [](Rig& r) {
             r.objects[1]->transform().SetLocalEulerAngles({0.0f, 70.0f, 0.0f});
         }},
        {"the unpinned root moves",
         [](Rig& r) {
             // The root has no view, and the car's own components stay the same. The car still
             // moves in the world with its parent, so it has to be pinned again.
             r.objects[0]->transform().parent()->Translate({0.0f, 0.0f, 1.0f});
         }},
        {"a parent's component moves (its child is met later)",
         [](Rig& r) {
             r.entities[0].Get<PositionComponent>().Value = {3.0f, 0.0f, 12.0f};
         }},
        {"a parent's component turns (its child was met earlier)",
         [](Rig& r) {
             r.entities[4].Get<RotationComponent>().Value = Transform::Euler({0.0f, 80.0f, 0.0f});
         }},
        {"a component takes the value it already has",
         [](Rig& r) {
             // Writing an equal value may look like a change to the system, but the result must be
             // the same either way.
             r.entities[2].Get<PositionComponent>().Value = {0.0f, 0.0f, 20.0f};
         }},
        {"only a link changes: an entity takes a fresh object's view",
         [](Rig& r) {
             auto& fresh = GameObject::Create("relinked");
             // The components keep their values while the new object starts at its default pose,
             // so skipping on unchanged components alone would leave it unpinned.
             r.entities[2].Get<LinkComponent>().View = &fresh.AddComponent<LinkableView>();
             r.objects[2] = &fresh;
         }},
        {"an entity leaves the position filter and its view moves",
         [](Rig& r) {
             // Without the component nothing may pull the view back, so it must stay at (7, 0, 7).
             // Its rotation is still pinned.
             r.entities[2].Del<PositionComponent>();
             r.objects[2]->transform().SetPosition({7.0f, 0.0f, 7.0f});
         }},
        {"it comes back",
         [](Rig& r) {
             r.world.GetOrAdd<PositionComponent>(r.entities[2]).Value = {0.0f, 1.0f, 2.0f};
         }},
        {"a view is replaced by a new one on a new object",
         [](Rig& r) {
             engine::core::DestroyImmediate(*r.objects[4]);
             auto& fresh = GameObject::Create("fresh");
             auto& view = fresh.AddComponent<LinkableView>();
             r.entities[3].Get<LinkComponent>().View = &view;
             // Entity 4 keeps its components with a null view, which both pins must pass over.
             // Slots 3 and 4 then both name the fresh object, so the comparison doesn't touch a
             // destroyed one.
             r.entities[4].Get<LinkComponent>().View = nullptr;
             r.objects[3] = &fresh;
             r.objects[4] = &fresh;
         }},
        {"the entity is destroyed and its id reused for a new view",
         [](Rig& r) {
             r.entities[2].Destroy();
             auto& object = GameObject::Create("reused");
             // Add appends the new entity at index 5. Slot 2 keeps the old object, which no entity
             // links any more and which must stay where it was.
             r.Add(object, {4.0f, 0.0f, 4.0f}, 15.0f);
         }},
        {"nothing changes again", [](Rig&) {}},
    };

    engine::core::Engine engine;
    Rig subject;
    Rig twin;
    subject.Build();
    twin.Build();
    PositionRotationTranslateSystem system;
    engine::ecs::SystemGroup group(subject.world);
    group.Add(system);
    group.Init();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(subject);
        step.apply(twin);
        // One frame isn't enough, because a child met before its parent can settle a frame late.
        // In the first frame early is set to (2, 1, 3), then its parent's move from the origin to
        // (-1, 0, 4) carries it to (1, 1, 7) before any turn. The second frame sets it back while
        // the parent stands still.
        for (int frame = 0; frame < 2; ++frame) {
            group.Run();
            PinNaively(twin.world);
            ASSERT_EQ(subject.objects.size(), twin.objects.size());
            for (std::size_t i = 0; i < subject.objects.size(); ++i) {
                EXPECT_TRUE(SameBits(subject.objects[i]->transform().localToWorldMatrix(),
                                     twin.objects[i]->transform().localToWorldMatrix()))
                    << subject.objects[i]->name() << " in frame " << frame;
            }
        }
    }
    group.Destroy();
    // Transforms outlive the system: they no longer report to it.
    subject.objects[0]->transform().SetPosition({9.0f, 9.0f, 9.0f});
}

TEST(PositionRotationTranslate, ViewsDeletedBeforeTheSystemAreForgotten) {
    engine::core::Engine engine;
    Rig rig;
    rig.Build();
    // Held by pointer so that the test can end the system's life at a chosen moment, after its
    // views are gone but while the engine still exists.
    auto system = std::make_unique<PositionRotationTranslateSystem>();
    engine::ecs::SystemGroup group(rig.world);
    group.Add(*system);
    group.Init();
    // One run lets the system meet all the views before they are deleted.
    group.Run();
    // Only the three top objects are named; car, door and early hang below them.
    for (const char* root : {"root", "chunk", "parent"}) {
        engine::core::DestroyImmediate(*GameObject::Find(root));
    }
    group.Destroy();
    system.reset();
    // There is no value to compare: the test passes by getting through the teardown.
    SUCCEED();
}

}  // namespace
}  // namespace doorzone::test

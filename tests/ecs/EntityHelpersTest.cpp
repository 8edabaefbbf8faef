/*
 * Exercises the helpers that create, mark and look up entities, against a real world and, where
 * views are involved, real scene objects. Creation hands out uids from a process-wide generator,
 * and the lookups go back from a uid, a component kind, a scene object or an owner to the entity.
 * A lookup that finds nothing gives the null entity, while reading a component through Get adds it
 * if absent. The last test covers the numeric remapping and the shuffle, which need no world.
 */
#include <ecs/CommonExtensions.h>
#include <ecs/Components.h>
#include <ecs/EcsEntityCreationExt.h>
#include <ecs/EcsExtensions.h>
#include <ecs/EcsFilterExt.h>
#include <ecs/GameExtensions.h>
#include <ecs/UidGenerator.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

using namespace doorzone;
using engine::ecs::Entity;
using engine::ecs::Exc;
using engine::ecs::Inc;
using engine::ecs::kNullEntity;
using engine::ecs::World;
using RimoUtils::Uid;

namespace {

// A view on a scene object that remembers the entity it was linked to.
class FakeView : public ILinkable {
  public:
    explicit FakeView(engine::core::GameObject& object) : _object(object) {}
    std::int32_t Hash() const override { return 0; }
    engine::core::Transform& Transform() const override { return _object.transform(); }
    std::int32_t InstanceId() const override { return _object.InstanceId(); }
    void Link(Entity entity) override { linked = entity; }
    // Holds only the latest link, since each call to Link overwrites it.
    Entity linked;

  private:
    engine::core::GameObject& _object;
};

class EntityHelpersTest : public ::testing::Test {
  protected:
    // Uids come from a generator shared by the whole process. Clearing it before each test makes
    // the first entity Uid(0), and clearing it afterwards leaves nothing behind for other tests.
    void SetUp() override { UidGenerator::Clear(); }
    void TearDown() override { UidGenerator::Clear(); }
    World world;
};

}  // namespace

TEST_F(EntityHelpersTest, StageIsReadAndRequestedThroughTheGameStageEntity) {
    // Before a stage entity exists, reading falls back to Pause, but requesting a change throws
    // because there is no entity to hold the request.
    EXPECT_EQ(EcsExtensions::GetGameStage(world), kNullEntity);
    EXPECT_EQ(EcsExtensions::GetStage(world), EGameStage::Pause);
    EXPECT_THROW(EcsExtensions::SetStage(world, EGameStage::Play), std::logic_error);

    const Entity stage = GameExtensions::CreateGameStage(world);
    EXPECT_EQ(stage.Get<UIdComponent>().Value, Uid(0));
    EXPECT_EQ(EcsExtensions::GetGameStage(world), stage);
    EXPECT_EQ(EcsExtensions::GetStage(world), EGameStage::Pause);
    EcsExtensions::SetStage(world, EGameStage::Play);
    // SetStage only records the request in a separate component, so the stage that is read stays
    // at Pause.
    EXPECT_EQ(stage.Get<ChangeStageComponent>().Value, EGameStage::Play);
    EXPECT_EQ(EcsExtensions::GetStage(world), EGameStage::Pause);  // applied later by the stage system
}

TEST_F(EntityHelpersTest, FindsEntitiesByKindAndUid) {
    EXPECT_EQ(EcsExtensions::GetEntity<PlayerComponent>(world), kNullEntity);
    const Entity first = EcsEntityCreationExt::CreateUidEntity(world);
    const Entity player = EcsEntityCreationExt::CreateUidEntity<PlayerComponent>(world);
    EXPECT_EQ(EcsExtensions::GetEntity<PlayerComponent>(world), player);
    EXPECT_EQ(EcsExtensions::GetEntityWithUid(world, Uid(0)), first);
    EXPECT_EQ(EcsExtensions::GetEntityWithUid(world, Uid(1)), player);
    // Only uids 0 and 1 have been handed out here, so 7 belongs to no entity.
    EXPECT_EQ(EcsExtensions::GetEntityWithUid(world, Uid(7)), kNullEntity);
}

TEST_F(EntityHelpersTest, GetAndFireAddsTheMarkerAndKeepsFields) {
    const Entity e = world.NewEntity();
    // The component comes back by reference, so the value is written in place after the marker has
    // been added.
    GameExtensions::GetAndFire<PrefabComponent>(e).Value = "Car";
    EXPECT_TRUE(e.Has<EventAddComponent<PrefabComponent>>());
    // The marker is taken off by hand so that the next call has to raise it again; the component
    // itself stays and must still say Car.
    e.Del<EventAddComponent<PrefabComponent>>();
    EXPECT_EQ(GameExtensions::GetAndFire<PrefabComponent>(e).Value, "Car");
    EXPECT_TRUE(e.Has<EventAddComponent<PrefabComponent>>());

    GameExtensions::DelAndFire<PrefabComponent>(e);
    EXPECT_FALSE(e.Has<PrefabComponent>());
    EXPECT_TRUE(e.Has<EventRemoveComponent<PrefabComponent>>());

    const Entity camera = GameExtensions::CreateCamera(world);
    EXPECT_EQ(camera.Get<PrefabComponent>().Value, "MainCamera");
    EXPECT_TRUE(camera.Has<EventAddComponent<CameraComponent>>());
    // The angle is taken back out of a quaternion, so the 47 degrees are compared with a small
    // tolerance.
    EXPECT_NEAR(glm::degrees(glm::angle(camera.Get<RotationComponent>().Value)), 47.0f, 1e-3f);
}

TEST_F(EntityHelpersTest, ReadingAnAbsentComponentAddsItWithDefaults) {
    const Entity car = world.NewEntity();
    world.GetOrAdd<CarComponent>(car);
    // Get is not a plain read: the component was absent, and this call leaves it on the entity.
    // Use Has where the entity must not change.
    EXPECT_FALSE(car.Get<SideComponent>().Value);
    EXPECT_TRUE(car.Has<SideComponent>());
}

TEST_F(EntityHelpersTest, LinkedEntitiesAreFoundByTheirExactSceneObject) {
    // Declared ahead of the views, and so destroyed after them; each view keeps a reference to its
    // scene object.
    engine::core::Engine engine;
    auto& carObject = engine::core::GameObject::Create("car");
    auto& child = engine::core::GameObject::Create("door", &carObject.transform());
    auto& otherObject = engine::core::GameObject::Create("other");
    FakeView car(carObject), other(otherObject);

    const Entity carEntity = EcsEntityCreationExt::CreateLinkedEntity(world, car);
    world.GetOrAdd<ScooterComponent>(carEntity);
    const Entity otherEntity = EcsEntityCreationExt::CreateLinkedEntity(world, other);
    world.GetOrAdd<ScooterComponent>(otherEntity);
    EXPECT_EQ(car.linked, carEntity);

    // Crushed entities are left out by the filter itself, so the lookup needs no check of its own
    // for them.
    auto standing = world.GetFilter<Inc<LinkComponent, ScooterComponent>, Exc<IsCrushedComponent>>();
    Entity found;
    EXPECT_TRUE(EcsFilterExt::TryGetLinkOf(standing, &otherObject, found));
    EXPECT_EQ(found, otherEntity);
    // The door is a child of a linked object, but the search does not climb to the parent. The
    // output still held the other entity from the call before, so the next check proves that a
    // miss resets it.
    EXPECT_FALSE(EcsFilterExt::TryGetLinkOf(standing, &child, found));
    EXPECT_EQ(found, kNullEntity);
    // The same filter object is used again: adding the excluded component takes the entity out of
    // it without fetching the filter anew.
    world.GetOrAdd<IsCrushedComponent>(otherEntity);
    EXPECT_FALSE(EcsFilterExt::TryGetLinkOf(standing, &otherObject, found));
}

TEST_F(EntityHelpersTest, MonoLinkEntitiesCarryUidViewOwnerAndMarker) {
    engine::core::Engine engine;
    auto& object = engine::core::GameObject::Create("money");
    FakeView view(object);
    const Entity parent = EcsEntityCreationExt::CreateUidEntity(world);
    // The uids run parent 0, child 1, orphan 2. The child is given the parent's uid as its owner,
    // and the orphan gets none.
    const Entity child =
        EcsEntityCreationExt::CreateMonoLinkEntity(world, view, parent.Get<UIdComponent>().Value);
    const Entity orphan = EcsEntityCreationExt::CreateMonoLinkEntity(world, view);

    // Both calls linked the same view, so it now holds the later entity, though the child's
    // component still points at the view.
    EXPECT_EQ(view.linked, orphan);
    EXPECT_EQ(child.Get<MonoLinkComponent<FakeView>>().View, &view);
    EXPECT_TRUE(child.Has<EventAddComponent<MonoLinkComponent<FakeView>>>());
    EXPECT_EQ(child.Get<UIdComponent>().Value, Uid(1));

    auto uids = world.GetFilter<Inc<UIdComponent>>();
    Entity found;
    // The parent is found by looking for the child's owner uid among the entities in the filter,
    // so the filter has to include those that can be owners.
    EXPECT_TRUE(EcsFilterExt::TryGetParentOf(uids, child, found));
    EXPECT_EQ(found, parent);
    EXPECT_FALSE(EcsFilterExt::TryGetParentOf(uids, orphan, found));
    EXPECT_EQ(found, kNullEntity);
    // The failed lookup must not have added an owner component, as a plain Get would have done.
    EXPECT_FALSE(orphan.Has<OwnerComponent>());
}

TEST(CommonExtensions, RemapAndShuffle) {
    EXPECT_FLOAT_EQ(CommonExtensions::Remap(5, 0, 10, 100, 200), 150);
    // 20 lies at twice the length of the source range, so the result is 100 + 2 * 100 = 300,
    // beyond the target's upper end of 200.
    EXPECT_FLOAT_EQ(CommonExtensions::Remap(20, 0, 10, 100, 200), 300);  // not clamped
    EXPECT_FLOAT_EQ(CommonExtensions::Remap01(3, 4), 0.75f);

    // Sizes 0 and 1 have nothing to swap and must pass through unharmed.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{10}, size_t{255}, size_t{1000}}) {
        std::vector<int> list(size);
        std::iota(list.begin(), list.end(), 0);
        CommonExtensions::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected(size);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(sorted, expected) << size;  // a permutation of the input
    }

    // Every position of a 3-element list receives each element: a skewed draw would miss some.
    std::vector<std::vector<int>> seen(3, std::vector<int>(3, 0));
    for (int round = 0; round < 600; ++round) {
        std::vector<int> list{0, 1, 2};
        CommonExtensions::Shuffle(list);
        for (int p = 0; p < 3; ++p) {
            // Rows are positions and columns are values, so seen[0][2] counts how often 2 ended up
            // first.
            ++seen[p][list[p]];
        }
    }
    for (const auto& row : seen) {
        for (const int count : row) {
            // With 600 rounds and a chance of one third, the standard deviation is about 11.5. The
            // bound of 120 lies almost seven of those below 200, so a fair shuffle practically
            // never fails here.
            EXPECT_GT(count, 120);  // expected 200 each
        }
    }
}

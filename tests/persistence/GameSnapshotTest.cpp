/*
 * Follows a snapshot from entities to the stored record and back. SaveState copies components out
 * of one entity and puts them on another; SaveGameSystem does the copying for a whole world when a
 * save event exists, and GameStateService holds the resulting list and passes it to its dao. The
 * service has to be initialised before the system group runs. The last test replaces the in-memory
 * dao with a file-backed one to check loading and removal.
 */
#include "Support.h"

#include <persistence/DaoEmpty.h>
#include <persistence/GameStateService.h>
#include <persistence/SaveGameSystem.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <ecs/Components.h>

#include <engine/ecs/SystemGroup.h>
#include <engine/ecs/World.h>

#include <gtest/gtest.h>

namespace doorzone {
namespace {

using engine::ecs::Entity;
using engine::ecs::World;

TEST(SaveState, WritesOnlyTheComponentsTheEntityHas) {
    World world;
    const Entity full = world.NewEntity();
    // Timer takes minutes, seconds, hours. The zero uid and the origin position below are real
    // values and must be recorded as present, not mistaken for missing components.
    world.GetOrAdd<TimerComponent>(full).Value = Timer(5, 3, 0);
    world.GetOrAdd<PositionComponent>(full).Value = glm::vec3(0.0f);
    world.GetOrAdd<PrefabComponent>(full).Value = "Car";
    world.GetOrAdd<RotationComponent>(full).Value = glm::quat(0.0f, 1.0f, 0.0f, 0.0f);
    world.GetOrAdd<UIdComponent>(full).Value = RimoUtils::Uid(0);
    world.GetOrAdd<MoneyComponent>(full).Value = 10;
    const Entity bare = world.NewEntity();
    world.GetOrAdd<UIdComponent>(bare).Value = RimoUtils::Uid(8);

    SaveState a;
    a.WriteState(full);
    EXPECT_EQ(a.Timer, Timer(5, 3, 0));
    EXPECT_EQ(a.Position, glm::vec3(0.0f));
    EXPECT_EQ(a.Prefab, "Car");
    EXPECT_EQ(a.Rotation, glm::quat(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(a.Uid, RimoUtils::Uid(0));
    EXPECT_FALSE(a.IsCamera);

    SaveState b;
    b.WriteState(bare);
    SaveState onlyUid;
    onlyUid.Uid = RimoUtils::Uid(8);
    // Comparing whole records shows that every compared member other than the uid kept its empty
    // state.
    EXPECT_EQ(b, onlyUid);
}

TEST(SaveState, RestoresComponentsAndAsksForTheSceneObject) {
    World world;
    SaveState full;
    full.Prefab = "Ramp";
    full.Position = glm::vec3(1, 2, 3);
    full.Rotation = glm::quat(0.0f, 0.0f, 1.0f, 0.0f);
    full.Timer = Timer(0, 7, 1);
    full.Uid = RimoUtils::Uid(4);
    full.IsCamera = true;
    const Entity restored = world.NewEntity();
    full.ReadState(restored);
    EXPECT_EQ(world.GetOrAdd<PrefabComponent>(restored).Value, "Ramp");
    // Restoring a prefab name also puts an event component on the same entity; this is the request
    // for the scene object. The bare entity below has no prefab and so must not get one.
    EXPECT_TRUE(world.Has<EventAddComponent<PrefabComponent>>(restored));
    EXPECT_EQ(world.GetOrAdd<PositionComponent>(restored).Value, glm::vec3(1, 2, 3));
    EXPECT_EQ(world.GetOrAdd<TimerComponent>(restored).Value, Timer(0, 7, 1));
    EXPECT_EQ(world.GetOrAdd<UIdComponent>(restored).Value, RimoUtils::Uid(4));

    SaveState onlyUid;
    onlyUid.Uid = RimoUtils::Uid(0);
    const Entity bare = world.NewEntity();
    onlyUid.ReadState(bare);
    EXPECT_TRUE(world.Has<UIdComponent>(bare));
    EXPECT_FALSE(world.Has<PositionComponent>(bare));
    EXPECT_FALSE(world.Has<RotationComponent>(bare));
    EXPECT_FALSE(world.Has<PrefabComponent>(bare));
    EXPECT_FALSE(world.Has<EventAddComponent<PrefabComponent>>(bare));
}

// Fixture that wires the save system to an in-memory dao. Members are declared in dependency
// order: the service refers to the dao, the system to the service and the group to the world, so
// each is built after what it uses and destroyed before it.
class SaveGame : public ::testing::Test {
  protected:
    SaveGame() {
        service.Initialize();
        group.Add(system);
        group.Init();
    }
    Entity WithUid(std::int32_t uid) {
        const Entity e = world.NewEntity();
        world.GetOrAdd<UIdComponent>(e).Value = RimoUtils::Uid(uid);
        return e;
    }
    // The event sits on an entity of its own, which has no uid and therefore never appears in the
    // snapshot.
    void RaiseSave() { world.GetOrAdd<SaveGameEventComponent>(world.NewEntity()); }

    DaoEmpty<GameState> dao;
    GameStateService service{dao};
    World world;
    SaveGameSystem system{&service};
    engine::ecs::SystemGroup group{world};
};

TEST_F(SaveGame, EventSnapshotsEveryEntityWithAUid) {
    const Entity car = WithUid(1);
    world.GetOrAdd<PrefabComponent>(car).Value = "Car";
    world.GetOrAdd<PositionComponent>(car).Value = glm::vec3(0, 0, 5);
    WithUid(2);
    world.GetOrAdd<MoneyComponent>(world.NewEntity()).Value = 3;  // no uid: not recorded
    RaiseSave();
    group.Run();

    const GameState& state = service.GetData();
    // Four entities exist at this point: the car, uid 2, the money holder and the event. Only the
    // first two have a uid.
    ASSERT_EQ(state.SaveState.size(), 2u);
    EXPECT_EQ(state.SaveState[0].Prefab, "Car");
    EXPECT_EQ(state.SaveState[1].Uid, RimoUtils::Uid(2));
    EXPECT_EQ(dao.Load(), state);
    // The run has to consume the event, or the next frame would save again.
    EXPECT_EQ((world.GetFilter<engine::ecs::Inc<SaveGameEventComponent>>().GetEntitiesCount()), 0u);

    // A later event replaces the list rather than adding to it.
    world.Destroy(car);
    RaiseSave();
    group.Run();
    ASSERT_EQ(dao.Load()->SaveState.size(), 1u);
}

TEST_F(SaveGame, EventWithoutUidsStoresAnEmptyList) {
    RaiseSave();
    group.Run();
    // A stored empty list differs from nothing stored: the event causes a save even when there is
    // nothing to record.
    ASSERT_TRUE(dao.Load().has_value());
    EXPECT_TRUE(dao.Load()->SaveState.empty());
}

TEST(GameStateService, LoadsAtInitialiseAndFallsBackToTheEmptyRecord) {
    testing::TempFolder folder;
    // No queued job is ever completed in this test, so loading and removing must take effect
    // without the executors.
    testing::ManualExecutor<std::string> s;
    testing::ManualExecutor<DataPoolPtr> b;
    testing::ManualExecutor<> f;
    ThreadedLocalStorageDao<GameState> dao(s, b, f, "gameState", folder.str());

    // The second position has two pieces instead of three. One bad entry rejects the whole record,
    // so the valid uid before it is dropped too.
    testing::WriteText(dao.filePath(), R"({"SaveState":[{"Uid":{"_value":3}},{"Position":"1|2"}]})");
    GameStateService broken(dao);
    broken.Initialize();
    EXPECT_TRUE(broken.GetData().SaveState.empty());

    testing::WriteText(dao.filePath(), R"({"SaveState":[{"Uid":{"_value":3}},{"Prefab":"Car"}]})");
    GameStateService service(dao);
    service.Initialize();
    GameState& data = service.GetData();
    ASSERT_EQ(data.SaveState.size(), 2u);

    service.Remove();
    EXPECT_TRUE(service.GetData().SaveState.empty());
    // Remove empties the record in place, so references handed out earlier stay valid.
    EXPECT_EQ(&service.GetData(), &data);
    EXPECT_FALSE(std::filesystem::exists(dao.filePath()));
}

}  // namespace
}  // namespace doorzone

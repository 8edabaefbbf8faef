/*
 * Covers how a level is saved and restored. SaveState copies components off one entity and puts
 * them onto another; SaveGameSystem answers a SaveGameEventComponent by recording the entities
 * that have a uid into GameStateService, which passes the list on to its DAO. The service reads
 * the DAO in Initialize and accepts only a list that could be a level, otherwise it starts with an
 * empty one. The tests go from single records, through the system over an in-memory DAO, to files
 * holding hand-written JSON.
 */
#include "Support.h"

#include <persistence/DaoEmpty.h>
#include <persistence/GameStateService.h>
#include <persistence/SaveGameSystem.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <ecs/Components.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/ecs/SystemGroup.h>
#include <engine/ecs/World.h>

#include <gtest/gtest.h>

#include <cmath>

namespace doorzone {
namespace {

using engine::ecs::Entity;
using engine::ecs::World;

TEST(SaveState, WritesOnlyTheComponentsTheEntityHas) {
    World world;
    const Entity full = world.NewEntity();
    world.GetOrAdd<TimerComponent>(full).Value = Timer(5, 3, 0);
    // A zero position is a value like any other. The record's member is optional, so one left
    // unset would not compare equal to it below.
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
    // Comparing whole records also catches a member that WriteState filled in without a component
    // behind it.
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
    // The prefab name comes with an event that asks for the scene object. A record without a
    // prefab must leave neither of them, as the second half checks.
    EXPECT_TRUE(world.Has<EventAddComponent<PrefabComponent>>(restored));
    EXPECT_EQ(world.GetOrAdd<PositionComponent>(restored).Value, glm::vec3(1, 2, 3));
    EXPECT_EQ(world.GetOrAdd<TimerComponent>(restored).Value, Timer(0, 7, 1));
    EXPECT_EQ(world.GetOrAdd<UIdComponent>(restored).Value, RimoUtils::Uid(4));

    SaveState onlyUid;
    onlyUid.Uid = RimoUtils::Uid(0);
    const Entity bare = world.NewEntity();
    onlyUid.ReadState(bare);
    // Has is needed for these checks, because GetOrAdd would create the very component whose
    // absence is being tested.
    EXPECT_TRUE(world.Has<UIdComponent>(bare));
    EXPECT_FALSE(world.Has<PositionComponent>(bare));
    EXPECT_FALSE(world.Has<RotationComponent>(bare));
    EXPECT_FALSE(world.Has<PrefabComponent>(bare));
    EXPECT_FALSE(world.Has<EventAddComponent<PrefabComponent>>(bare));
}

// A scene object bound to an entity, as spawning binds one.
class ObjectView final : public ILinkable {
  public:
    explicit ObjectView(engine::core::GameObject& object) : _object(object) {}
    std::int32_t Hash() const override { return 0; }
    // The one member that leads to the scene object. The ids are fixed and Link does nothing,
    // since the tests fill in LinkComponent themselves.
    engine::core::Transform& Transform() const override { return _object.transform(); }
    std::int32_t InstanceId() const override { return 0; }
    void Link(Entity) override {}

  private:
    engine::core::GameObject& _object;
};

// Rotates the forward axis +Z and measures the angle of the result about Y, in degrees from -180
// to 180: a turn that takes +Z to +X gives 90. Comparing this angle avoids the trouble that a
// quaternion and its negative are the same rotation.
float Yaw(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

// Once the ride has started the rider and the scooters are driven through their scene objects, not their
// position and rotation components: a save then records where the objects stand.
TEST(SaveState, ReleasedRiderAndScootersAreWrittenWhereTheirObjectsStand) {
    engine::core::Engine engine;
    World world;
    struct Row {
        const char* name;
        bool player;
        float yaw;
        // The component that still pins it, if any.
        bool pinned;
        // The yaw expected in the record. For an unpinned scooter it is the nearest quarter turn:
        // -14 / 90 is about -0.16 and rounds to 0, while -80 / 90 is about -0.89 and rounds to -1,
        // which gives -90. The pinned row expects the 0 of its rotation component.
        float writtenYaw;
    };
    const Row rows[] = {
        {"the rider", true, 0.0f, false, 0.0f},
        {"a scooter riding along the road", false, 0.0f, false, 0.0f},
        {"a scooter across the road", false, 90.0f, false, 90.0f},
        // Caught turning: a restored scooter does not resume the turn, so it is written on a quarter turn.
        {"a scooter just into its turn", false, -14.0f, false, 0.0f},
        {"a scooter almost through its turn", false, -80.0f, false, -90.0f},
        {"a scooter before the start (pinned)", false, 30.0f, true, 0.0f},
    };
    // Owns the views until the test ends, as the link component is given a bare pointer. Holding
    // them by unique_ptr keeps each view at its address when the vector grows.
    std::vector<std::unique_ptr<ObjectView>> views;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto& object = engine::core::GameObject::Create(row.name);
        object.transform().SetPosition({2.0f, 0.5f, 120.0f});
        object.transform().SetEulerAngles({0.0f, row.yaw, 0.0f});
        views.push_back(std::make_unique<ObjectView>(object));
        const Entity entity = world.NewEntity();
        if (row.player) {
            world.GetOrAdd<PlayerComponent>(entity);
        } else {
            world.GetOrAdd<ScooterComponent>(entity);
        }
        world.GetOrAdd<LinkComponent>(entity).View = views.back().get();
        // The components are given a position other than the object's, so the record shows which
        // of the two it was taken from: 60 along the road for the component, 120 for the object.
        if (row.pinned) {
            world.GetOrAdd<PositionComponent>(entity).Value = glm::vec3(5.24f, 0.0f, 60.0f);
            world.GetOrAdd<RotationComponent>(entity).Value = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        }
        SaveState record;
        record.WriteState(entity);
        // Both members are optional and are dereferenced below, so the test has to stop here if
        // either is empty.
        ASSERT_TRUE(record.Position && record.Rotation);
        EXPECT_EQ(*record.Position,
                  row.pinned ? glm::vec3(5.24f, 0.0f, 60.0f) : glm::vec3(2.0f, 0.5f, 120.0f));
        EXPECT_NEAR(Yaw(*record.Rotation), row.writtenYaw, 1e-3f);
    }

    // Others keep the members their components give: a car's object is never turned into a rotation.
    auto& carObject = engine::core::GameObject::Create("car");
    views.push_back(std::make_unique<ObjectView>(carObject));
    const Entity car = world.NewEntity();
    world.GetOrAdd<CarComponent>(car);
    world.GetOrAdd<PositionComponent>(car).Value = glm::vec3(3.8f, 0.0f, 65.0f);
    // The car is linked like the rows above but is neither a player nor a scooter, so the link
    // alone must not produce a rotation.
    world.GetOrAdd<LinkComponent>(car).View = views.back().get();
    SaveState record;
    record.WriteState(car);
    EXPECT_EQ(record.Position, glm::vec3(3.8f, 0.0f, 65.0f));
    EXPECT_FALSE(record.Rotation);
}

// Runs the save system in a world of its own over an in-memory DAO: a test raises the event, runs
// the group and looks at the service and the DAO. The members are declared in the order they
// depend on one another, DAO before service, service and world before system and group. They are
// built in that order and destroyed in reverse, so none outlives what it refers to; keep the order
// when adding a member.
class SaveGame : public ::testing::Test {
  protected:
    SaveGame() {
        // The service loads its record before the group is set up, so a save finds it ready.
        service.Initialize();
        group.Add(system);
        group.Init();
    }
    Entity WithUid(std::int32_t uid) {
        const Entity e = world.NewEntity();
        world.GetOrAdd<UIdComponent>(e).Value = RimoUtils::Uid(uid);
        return e;
    }
    // The event sits on a fresh entity without a uid, so it is not recorded in the snapshot it
    // asks for.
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
    // The world held four entities when the group ran, but the money and the event have no uid,
    // which leaves two records.
    ASSERT_EQ(state.SaveState.size(), 2u);
    EXPECT_EQ(state.SaveState[0].Prefab, "Car");
    EXPECT_EQ(state.SaveState[1].Uid, RimoUtils::Uid(2));
    // The service's own state and the copy given to the DAO must agree, so the save went all the
    // way through.
    EXPECT_EQ(dao.Load(), state);
    // The system uses up the event. If it stayed in the world, the next run would save again.
    EXPECT_EQ((world.GetFilter<engine::ecs::Inc<SaveGameEventComponent>>().GetEntitiesCount()), 0u);

    // A later event replaces the list rather than adding to it.
    world.Destroy(car);
    RaiseSave();
    group.Run();
    // One record, for the entity with uid 2. Adding to the old list would have given 2 + 1 = 3.
    ASSERT_EQ(dao.Load()->SaveState.size(), 1u);
}

// A level saved after the crash or at the gate would come back at its end: a crash restored as a crash at
// every retry. The snapshot saved before stays.
TEST_F(SaveGame, NothingIsSavedOnceTheRideIsOver) {
    const Entity player = WithUid(0);
    world.GetOrAdd<PlayerComponent>(player);
    world.GetOrAdd<PrefabComponent>(player).Value = "Player";
    RaiseSave();
    group.Run();
    ASSERT_EQ(dao.Load()->SaveState.size(), 1u);

    // The stop on the player marks the ride as over. The entity added next would make the list two
    // long if a save still went through.
    world.GetOrAdd<StopComponent>(player);
    WithUid(1);
    RaiseSave();
    group.Run();
    EXPECT_EQ(dao.Load()->SaveState.size(), 1u);
    // A refused event is removed too, so it cannot trigger a save in a later run.
    EXPECT_EQ((world.GetFilter<engine::ecs::Inc<SaveGameEventComponent>>().GetEntitiesCount()), 0u);
}

TEST_F(SaveGame, EventWithoutUidsStoresAnEmptyList) {
    RaiseSave();
    group.Run();
    // An empty list is still a stored record, which is not the same as a DAO that holds nothing.
    ASSERT_TRUE(dao.Load().has_value());
    EXPECT_TRUE(dao.Load()->SaveState.empty());
}

// The records a level cannot do without: the rider, a road chunk, the ramp and the finish line.
constexpr const char* kLevel = R"({"Prefab":"Player","Rotation":"0|0|0|1","Uid":{},"Position":"0|0.01|40"},)"
                               R"({"Prefab":"Chunk","Uid":{"_value":1},"Position":"0|0|0"},)"
                               R"({"Prefab":"Ramp","Uid":{"_value":2},"Position":"0|0|266"},)"
                               R"({"Prefab":"FinishLine","Uid":{"_value":3},"Position":"0|-0.47|326"})";

// Puts comma-separated records into the outer object of the file. The text goes in as it is, so
// the caller places the commas and may pass damaged records.
std::string Snapshot(const std::string& records) {
    return R"({"SaveState":[)" + records + "]}";
}

// Each record ends in a comma, so another record has to follow the result; the table below puts
// kLevel after it.
std::string Players(int n) {
    std::string records;
    for (int i = 0; i < n; ++i) {
        records += R"({"Prefab":"Player","Position":"0|0|)" + std::to_string(i) + R"("},)";
    }
    return records;
}

// A snapshot that cannot be a level is not restored: it is logged, kept as a copy, and the game starts a
// fresh level. One that can, however odd, is restored.
TEST(GameStateService, SnapshotThatCannotBeALevelIsKeptAsideAndNotRestored) {
    // One file and what should become of it.
    struct Row {
        const char* name;
        std::string file;
        // Text of the reason logged; nullptr: restored.
        const char* reason;
    };
    // kLevel holds four records, so one appended to it is the fifth, and the expected messages
    // call it entity 5. In the same way 4999 generated players and the one in kLevel make 5000.
    // The expected reasons are fragments, looked up inside the logged text.
    const Row rows[] = {
        {"a level", Snapshot(kLevel), nullptr},
        {"a level with extra entities of no template",
         Snapshot(std::string(kLevel) + R"(,{"Uid":{"_value":9}})"), nullptr},
        {"only a player", Snapshot(R"({"Prefab":"Player","Position":"0|0|3"})"), "no road chunk"},
        {"no ramp",
         Snapshot(R"({"Prefab":"Player","Position":"0|0|3"},{"Prefab":"Chunk","Position":"0|0|0"})"),
         "no road chunk, ramp or finish line"},
        {"5,000 players", Snapshot(Players(4999) + kLevel), "5000 players"},
        {"too many entities",
         Snapshot(std::string(kLevel) +
                  [] {
                      std::string uids;
                      for (int i = 0; i < 20000; ++i) {
                          // The comma comes first here because these records follow kLevel, which
                          // ends without one. Together they make 20,004 entities.
                          uids += R"(,{"Uid":{}})";
                      }
                      return uids;
                  }()),
         "more than any level has"},
        {"a position that is not a number",
         Snapshot(std::string(kLevel) + R"(,{"Prefab":"Car","Position":"NaN|0|50"})"), "entity 5"},
        {"a position far off the road",
         Snapshot(std::string(kLevel) + R"(,{"Prefab":"Car","Position":"0|0|1E+30"})"), "entity 5"},
        {"an infinite position",
         Snapshot(std::string(kLevel) + R"(,{"Prefab":"Car","Position":"Infinity|0|5"})"), "entity 5"},
        {"a rotation that is no turn",
         Snapshot(std::string(kLevel) + R"(,{"Prefab":"Car","Rotation":"0|0|0|0","Position":"0|0|5"})"),
         "not a turn"},
        {"an unknown template", Snapshot(std::string(kLevel) + R"(,{"Prefab":"Tank","Position":"0|0|5"})"),
         "'Tank'"},
        // What a save made while riding wrote before it recorded the rider's object.
        {"a rider without a position",
         Snapshot(R"({"Prefab":"Player","Uid":{}},{"Prefab":"Chunk","Position":"0|0|0"},)"
                  R"({"Prefab":"Ramp","Position":"0|0|266"},{"Prefab":"FinishLine","Position":"0|0|326"})"),
         "has no position"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a folder of its own, so a copy kept by one row cannot be mistaken for
        // another's.
        testing::TempFolder folder;
        testing::ManualExecutor<std::string> s;
        testing::ManualExecutor<DataPoolPtr> b;
        testing::ManualExecutor<> f;
        ThreadedLocalStorageDao<GameState> dao(s, b, f, "gameState", folder.str());
        testing::WriteFile(dao.filePath(), row.file);
        engine::core::LogCapture log;
        GameStateService service(dao);
        service.Initialize();
        const std::string kept = dao.filePath() + ".corrupt";
        if (row.reason == nullptr) {
            // A restored snapshot leaves no copy behind, and the checks after the continue apply
            // only to refused ones.
            EXPECT_FALSE(service.GetData().SaveState.empty());
            EXPECT_FALSE(std::filesystem::exists(kept));
            continue;
        }
        EXPECT_TRUE(service.GetData().SaveState.empty());
        ASSERT_TRUE(std::filesystem::exists(kept));
        // The copy holds the exact text of the file, not a rewritten form of the records that
        // could be read.
        EXPECT_EQ(testing::ReadFile(kept), row.file);
        EXPECT_TRUE(log.Contains(row.reason, spdlog::level::err));
    }
}

TEST(GameStateService, LoadsAtInitialiseAndFallsBackToTheEmptyRecord) {
    testing::TempFolder folder;
    testing::ManualExecutor<std::string> s;
    testing::ManualExecutor<DataPoolPtr> b;
    testing::ManualExecutor<> f;
    ThreadedLocalStorageDao<GameState> dao(s, b, f, "gameState", folder.str());

    // The second record has two numbers where a position needs three. The readable record before
    // it is not kept on its own: the whole list comes back empty.
    testing::WriteFile(dao.filePath(), R"({"SaveState":[{"Uid":{"_value":3}},{"Position":"1|2"}]})");
    GameStateService broken(dao);
    broken.Initialize();
    EXPECT_TRUE(broken.GetData().SaveState.empty());

    // The uid-only record stands in front of the four in kLevel, which makes the five expected
    // below.
    testing::WriteFile(dao.filePath(), std::string(R"({"SaveState":[{"Uid":{"_value":3}},)") + kLevel + "]}");
    GameStateService service(dao);
    service.Initialize();
    GameState& data = service.GetData();
    ASSERT_EQ(data.SaveState.size(), 5u);

    service.Remove();
    EXPECT_TRUE(service.GetData().SaveState.empty());
    // Remove empties the record in place, so a reference taken from GetData earlier stays valid
    // and sees the empty list. The file goes as well.
    EXPECT_EQ(&service.GetData(), &data);
    EXPECT_FALSE(std::filesystem::exists(dao.filePath()));
}

}  // namespace
}  // namespace doorzone

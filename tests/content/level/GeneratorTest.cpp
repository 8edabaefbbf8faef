/*
 * Builds whole levels and checks the entities found in the world afterwards: their number,
 * positions, components and order of creation. Level() prepares the options, a test may change
 * them, and constructing the LevelScene then generates the level, so changes have to be made
 * before that. A filled snapshot in the options is restored in place of generation. The expected
 * numbers rest on chunks lying 28 m apart, with the other parts placed relative to the road's
 * length.
 */
#include "LevelScene.h"

#include <ecs/game/level/GetPointFromScene.h>

#include <engine/core/Log.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace doorzone::test {
namespace {

using engine::ecs::Entity;

// The first two fields go in, the last two are expected. The count is numberOfChunks plus twice
// the level, and the ramp lies at 28 * count - 14: level 3 with 10 chunks gives 16 chunks and a
// ramp at 434.
struct LevelRow {
    std::int32_t level;
    std::int32_t numberOfChunks;
    int count;
    float rampZ;
};

// The hook captures the chunk number by value because it runs after this function has returned. A
// test that assigns its own adjust replaces the hook, and with it the chunk number given here.
LevelScene::Options Level(std::int32_t level, std::int32_t numberOfChunks = 10, std::uint32_t seed = 7) {
    LevelScene::Options options;
    options.level = level;
    options.seed = seed;
    options.adjust = [numberOfChunks](content::GameSceneObjects& objects) {
        objects.settings->numberOfChunks = numberOfChunks;
    };
    return options;
}

glm::vec3 PositionOf(Entity e) {
    return e.Get<PositionComponent>().Value;
}

// Every row: chunk count and placement, cars only between the second and the last chunk, ramp and finish
// line, springboards from level 3 and scooters from level 5 in their segments.
TEST(LevelGenerator, LevelShapesFollowTheLevelNumber) {
    const LevelRow rows[] = {
        {0, 10, 10, 266.0f},
        {3, 10, 16, 434.0f},
        {4, 10, 18, 490.0f},
        {5, 10, 20, 546.0f},
        {14, 10, 38, 1050.0f},
        {0, 1, 1, 14.0f},
        // A road too short for its springboards: every segment is empty and each lies at its start.
        {3, -3, 3, 70.0f},
    };
    for (const LevelRow& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level) + ", chunks " + std::to_string(row.numberOfChunks));
        LevelScene scene(Level(row.level, row.numberOfChunks));
        const auto chunks = scene.With<ChunkComponent>();
        ASSERT_EQ(static_cast<int>(chunks.size()), row.count);
        for (int i = 0; i < row.count; ++i) {
            EXPECT_EQ(PositionOf(chunks[static_cast<std::size_t>(i)]),
                      glm::vec3(0.0f, 0.0f, 28.0f * static_cast<float>(i)));
            // The angle grows by half a turn per chunk, so every second chunk faces the other way;
            // chunk 3 at 540 degrees is turned like chunk 1.
            const glm::quat expected =
                engine::core::Transform::Euler({0.0f, 180.0f * static_cast<float>(i), 0.0f});
            // A quaternion and its negative describe the same rotation, so the absolute dot
            // product is compared with 1 and not the components.
            EXPECT_NEAR(std::abs(glm::dot(chunks[static_cast<std::size_t>(i)].Get<RotationComponent>().Value,
                                          expected)),
                        1.0f, 1e-5f);
        }

        const auto cars = scene.With<CarComponent>();
        for (const Entity car : cars) {
            const glm::vec3 p = PositionOf(car);
            // Rounds to the nearest chunk centre: z 65 gives 2.32 and so chunk 2. This holds while
            // the car slots lie less than 14 m from the centre.
            const int chunk = static_cast<int>(std::lround(p.z / 28.0f));
            EXPECT_GE(chunk, 2);
            EXPECT_LE(chunk, row.count - 2);
            // For cars the mere presence of the component marks the right side; a car on the left
            // has none.
            EXPECT_EQ(car.Has<SideComponent>(), p.x > 0.0f);
            EXPECT_FALSE(car.Has<RotationComponent>());
        }
        if (row.level >= 14) {
            // Six slots in each chunk that may hold cars, which leaves out the first two and the
            // last: 38 chunks give 6 * 35 = 210 cars.
            EXPECT_EQ(static_cast<int>(cars.size()), 6 * (row.count - 3))
                << "every slot is filled from level 14";
        }
        // With three chunks the allowed range would run from 2 to 1, so it is empty.
        if (row.count < 4) {
            EXPECT_TRUE(cars.empty());
        }

        const auto ramps = scene.With<RampComponent>();
        ASSERT_EQ(ramps.size(), 1u);
        EXPECT_EQ(PositionOf(ramps[0]), glm::vec3(0.0f, 0.0f, row.rampZ));
        // Looked up by its prefab name; the entity stays null if no such prefab is there, which
        // the assertion below catches.
        Entity finishLine;
        for (const Entity e : scene.With<PrefabComponent>()) {
            if (e.Get<PrefabComponent>().Value == "FinishLine") {
                finishLine = e;
            }
        }
        ASSERT_FALSE(finishLine.IsNull());
        EXPECT_EQ(PositionOf(finishLine), glm::vec3(0.0f, -0.47f, row.rampZ + 60.0f));
        EXPECT_TRUE(finishLine.Has<EventAddComponent<EventAddComponent<PrefabComponent>>>());

        const auto springboards = scene.With<SpringboardComponent>();
        ASSERT_EQ(static_cast<int>(springboards.size()), row.level >= 3 ? row.level : 0);
        // Length of the stretch, starting at z 56, that the springboards share in equal segments.
        // Level 3 with 16 chunks gives 364, cut by integer division at 0, 121, 242 and 364.
        const int w = 28 * row.count - 84;
        for (std::size_t k = 0; k < springboards.size(); ++k) {
            const glm::vec3 p = PositionOf(springboards[k]);
            const int lo = static_cast<int>(k) * w / row.level;
            const int hi = (static_cast<int>(k) + 1) * w / row.level;
            EXPECT_TRUE(std::abs(p.x) == 1.22f) << p.x;
            EXPECT_GE(p.z, static_cast<float>(56 + lo));
            // The segment's end is exclusive, hence hi - 1. On the road of three chunks w is 0, so
            // lo and hi are both 0 and max() keeps the bound at the segment's start, z 56.
            EXPECT_LE(p.z, static_cast<float>(56 + std::max(lo, hi - 1)));
            EXPECT_EQ(springboards[k].Get<PrefabComponent>().Value, "Springboard");
        }

        const auto scooters = scene.With<ScooterComponent>();
        const int n = row.level >= 5 ? row.level + 5 : 0;
        ASSERT_EQ(static_cast<int>(scooters.size()), n);
        // The cast cuts the quotient to a whole number of chunks: 20 / 1.8 is 11.1, so 11 chunks
        // and 28 * 11 - 20 = 288 m. With no scooters the loop does not run, so nothing is divided
        // by an n of 0.
        const int s = 28 * static_cast<int>(static_cast<float>(row.count) / 1.8f) - 20;
        for (std::size_t k = 0; k < scooters.size(); ++k) {
            const glm::vec3 p = PositionOf(scooters[k]);
            EXPECT_TRUE(std::abs(p.x) == 5.24f) << p.x;
            // Unlike a car, a scooter has the component on both sides, and its value tells which.
            EXPECT_EQ(scooters[k].Get<SideComponent>().Value, p.x > 0.0f);
            EXPECT_GE(p.z, static_cast<float>(56 + static_cast<int>(k) * s / n));
            EXPECT_LT(p.z, static_cast<float>(56 + (static_cast<int>(k) + 1) * s / n));
        }
        const auto scooterFinish = scene.With<ScooterFinishComponent>();
        ASSERT_EQ(scooterFinish.size(), row.level >= 5 ? 1u : 0u);
        if (!scooterFinish.empty()) {
            // Two metres before the ramp, which lies at 28 * count - 14.
            EXPECT_EQ(PositionOf(scooterFinish[0]),
                      glm::vec3(0.0f, 0.0f, 28.0f * static_cast<float>(row.count) - 16.0f));
        }
    }
}

TEST(LevelGenerator, LevelFiveMatchesTheWorkedExample) {
    LevelScene scene(Level(5));
    EXPECT_EQ(scene.With<ChunkComponent>().size(), 20u);
    EXPECT_EQ(PositionOf(scene.With<ChunkComponent>().back()).z, 532.0f);
    EXPECT_EQ(PositionOf(scene.With<RampComponent>()[0]).z, 546.0f);
    EXPECT_EQ(PositionOf(scene.With<ScooterFinishComponent>()[0]).z, 544.0f);
    const auto scooters = scene.With<ScooterComponent>();
    ASSERT_EQ(scooters.size(), 10u);
    for (std::size_t k = 0; k < scooters.size(); ++k) {
        // Ten scooters share 288 m, 28.8 m each. Truncating after the product gives the borders of
        // integer division: the third segment starts at 57.6, cut to 57, so at z 113.
        const float lo = 56.0f + std::trunc(28.8f * static_cast<float>(k));
        const float hi = 56.0f + std::trunc(28.8f * static_cast<float>(k + 1));
        EXPECT_GE(PositionOf(scooters[k]).z, lo);
        EXPECT_LT(PositionOf(scooters[k]).z, hi);
    }
    const auto springboards = scene.With<SpringboardComponent>();
    ASSERT_EQ(springboards.size(), 5u);
    for (std::size_t k = 0; k < springboards.size(); ++k) {
        // Five springboards share 28 * 20 - 84 = 476 m, 95.2 m each: the second lies from z 151 up
        // to but not including 246.
        EXPECT_GE(PositionOf(springboards[k]).z, 56.0f + std::trunc(95.2f * static_cast<float>(k)));
        EXPECT_LT(PositionOf(springboards[k]).z, 56.0f + std::trunc(95.2f * static_cast<float>(k + 1)));
    }
}

// The player starts at its anchor; the stage entity is the world's first entity and has no uid; uids
// follow creation order, which is also the order of the spawn markers.
TEST(LevelGenerator, UidsAndSpawnMarkersFollowCreationOrder) {
    LevelScene scene(Level(5));
    auto& world = scene.World();
    const auto stages = scene.With<GameStageComponent>();
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].GetId(), 0u);
    EXPECT_EQ(stages[0].Get<GameStageComponent>().Value, EGameStage::Pause);
    EXPECT_FALSE(stages[0].Has<UIdComponent>());

    const auto marked = scene.With<EventAddComponent<PrefabComponent>>();
    ASSERT_FALSE(marked.empty());
    std::string kinds;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const Entity e = marked[i];
        EXPECT_EQ(e.Get<UIdComponent>().Value, RimoUtils::Uid(static_cast<std::int32_t>(i)));
        const std::string& name = e.Get<PrefabComponent>().Value;
        // One letter per entity. Chunk and Car would share a capital C, so they get letters of
        // their own; Springboard, Scooter and ScooterFinish all become S and are told apart only
        // by their place.
        kinds += name == "Chunk" ? 'c' : name == "Car" ? 'a' : name[0];
    }
    const Entity player = marked[0];
    EXPECT_EQ(player.Get<PrefabComponent>().Value, "Player");
    EXPECT_EQ(player.Get<PlayerComponent>().speed, 10.0f);
    EXPECT_EQ(player.Get<MoneyComponent>().Value, 0);
    EXPECT_EQ(PositionOf(player), scene.objects.points->GetPoint("Player").position());
    // Player, chunks each followed by their cars, ramp, finish line, springboards, scooters, scooter finish.
    EXPECT_EQ(kinds.substr(0, 3), "Pcc");
    // The ramp is the first entity after the chunks and cars, so its letter splits the string into
    // a part of random length and a tail that level 5 fixes.
    const std::size_t rampAt = kinds.find('R');
    ASSERT_NE(rampAt, std::string::npos);
    EXPECT_EQ(kinds.substr(rampAt), "RF" + std::string(5, 'S') + std::string(10, 'S') + "S");
    EXPECT_EQ(kinds.substr(0, rampAt).find_first_not_of("Pca"), std::string::npos);
    // The one entity without a spawn marker is the stage.
    EXPECT_EQ(world.GetEntitiesCount(), static_cast<std::uint32_t>(marked.size() + 1));
}

TEST(LevelGenerator, CarSlotAtTheCentreLineHasNoSide) {
    LevelScene::Options options = Level(14);
    // Replaces the hook set by Level(), so the chunk number is the scene's own; the 38 chunks
    // expected below are 10 plus twice 14.
    options.adjust = [](content::GameSceneObjects& objects) {
        objects.points->GetPoint("Car0").SetPosition({0.0f, 0.0f, -9.0f});
    };
    LevelScene scene(options);
    int atCentre = 0;
    for (const Entity car : scene.With<CarComponent>()) {
        if (PositionOf(car).x == 0.0f) {
            ++atCentre;
            EXPECT_FALSE(car.Has<SideComponent>());
        }
    }
    // Every slot is filled at level 14, so the moved slot gives one car in each of the 35 chunks
    // that may hold cars.
    EXPECT_EQ(atCentre, 38 - 3);
}

TEST(LevelGenerator, MissingAnchorStopsTheLevel) {
    LevelScene::Options options = Level(0);
    // Keys are matched with their case, so a lower-case first letter is enough to make the anchor
    // missing.
    options.adjust = [](content::GameSceneObjects& objects) { objects.points->points[1].Key = "chunk"; };
    // Has to exist before the scene, because the error is logged while the scene is being built.
    engine::core::LogCapture log;
    LevelScene scene(options);
    EXPECT_TRUE(log.Contains("No position on scene with key Chunk was found!", spdlog::level::err));
    EXPECT_TRUE(scene.With<ChunkComponent>().empty());
    // Generation ends at the missing anchor and does not skip it, so the parts that come after the
    // chunks are absent too. The player was made before and remains.
    EXPECT_TRUE(scene.With<RampComponent>().empty());
    scene.Frames(2);  // the scene goes on with what was made
    EXPECT_NE(scene.With<PlayerComponent>()[0].Get<LinkComponent>().View, nullptr);
}

TEST(LevelGenerator, SameSeedSameLevelOtherSeedOtherLevel) {
    // Each call builds and drops its own scene and returns copies of the positions, so the layouts
    // compared share nothing but the seed.
    auto layout = [](std::uint32_t seed) {
        LevelScene scene(Level(8, 10, seed));
        std::vector<glm::vec3> positions;
        for (const Entity e : scene.With<PositionComponent>()) {
            positions.push_back(PositionOf(e));
        }
        return positions;
    };
    EXPECT_EQ(layout(11), layout(11));
    EXPECT_NE(layout(11), layout(12));
}

// Every stored level number plays: below zero as the first level, past the longest road on that road; the
// level number itself is left as it is.
TEST(LevelGenerator, EveryLevelNumberBuildsARoadOfBoundedLength) {
    constexpr std::int32_t longest = GameInitializeSystem::kLongestRoadLevel;
    struct Row {
        std::int32_t level;
        // The level brought into the range from 0 to longest, from which the expected counts are
        // worked out.
        std::int32_t builtAs;
    };
    const Row rows[] = {
        {std::numeric_limits<std::int32_t>::min(), 0},
        {-5, 0},
        {longest - 1, longest - 1},
        {longest, longest},
        {longest + 1, longest},
        {20000, longest},
        {std::numeric_limits<std::int32_t>::max(), longest},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        LevelScene scene(Level(row.level));
        // Ten chunks plus two per level. The level has to be bounded before it is doubled, since
        // the smallest and largest rows would overflow a 32-bit integer.
        EXPECT_EQ(scene.With<ChunkComponent>().size(), static_cast<std::size_t>(10 + 2 * row.builtAs));
        EXPECT_EQ(scene.With<SpringboardComponent>().size(),
                  static_cast<std::size_t>(row.builtAs >= 3 ? row.builtAs : 0));
        EXPECT_EQ(scene.With<ScooterComponent>().size(),
                  static_cast<std::size_t>(row.builtAs >= 5 ? row.builtAs + 5 : 0));
        const auto ramps = scene.With<RampComponent>();
        ASSERT_EQ(ramps.size(), 1u);
        EXPECT_EQ(PositionOf(ramps[0]).z, 28.0f * static_cast<float>(10 + 2 * row.builtAs) - 14.0f);
        EXPECT_EQ(scene.playerData.GetData().Level, row.level);
        // Saved, the longest road must still be taken for a level.
        EXPECT_LE(scene.World().GetEntitiesCount(), GameStateLimits::kMaxRecords);
    }
}

// Fills in only prefab, position and uid, so whatever else a restored entity carries was worked
// out from these by the restore.
SaveState Record(const char* prefab, glm::vec3 position, std::int32_t uid) {
    SaveState record;
    record.Prefab = prefab;
    record.Position = position;
    record.Uid = RimoUtils::Uid(uid);
    return record;
}

// A snapshot replaces generation: exactly its entities, no random draw, and each gets the kind its
// template name implies so the level plays.
TEST(LevelGenerator, SnapshotIsRestoredWithKindsAndWithoutRandomDraws) {
    LevelScene::Options options = Level(5);
    options.snapshot = {
        Record("Player", {0.0f, 0.0f, 40.0f}, 0),        Record("Chunk", {0.0f, 0.0f, 0.0f}, 1),
        Record("Car", {3.8f, 0.0f, 65.0f}, 2),           Record("Car", {-3.8f, 0.0f, 65.0f}, 3),
        Record("Ramp", {0.0f, 0.0f, 266.0f}, 4),         Record("FinishLine", {0.0f, -0.47f, 326.0f}, 5),
        Record("Springboard", {1.22f, 0.0f, 90.0f}, 6),  Record("Scooter", {-5.24f, 0.0f, 99.0f}, 7),
        Record("ScooterFinish", {0.0f, 0.0f, 264.0f}, 8)};
    // A record with neither prefab nor position still becomes an entity, but gets no spawn marker:
    // it counts among the 11 entities below, not among the 9 marked ones.
    SaveState uidOnly;
    uidOnly.Uid = RimoUtils::Uid(9);
    options.snapshot.push_back(uidOnly);
    LevelScene scene(options);

    // Seeded with 7 like the scene's generator and never drawn from. Comparing two engines
    // compares their whole state, so a single draw would show.
    std::mt19937 untouched(7);
    EXPECT_TRUE(scene.engine.random() == untouched) << "restoring draws no random number";
    auto& world = scene.World();
    // The stage and the ten records.
    EXPECT_EQ(world.GetEntitiesCount(), 11u);
    const auto players = scene.With<PlayerComponent>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].Get<PlayerComponent>().speed, 10.0f);
    EXPECT_EQ(players[0].Get<MoneyComponent>().Value, 0);
    EXPECT_EQ(PositionOf(players[0]).z, 40.0f);
    // At z 40 the player is still before the ramp at 266, so the finish run has not begun.
    EXPECT_FALSE(players[0].Has<OnFinishComponent>());
    EXPECT_EQ(scene.With<ChunkComponent>().size(), 1u);
    const auto cars = scene.With<CarComponent>();
    ASSERT_EQ(cars.size(), 2u);
    // The side is worked out again from x: 3.8 gets the component, -3.8 does not.
    EXPECT_TRUE(cars[0].Has<SideComponent>() && cars[0].Get<SideComponent>().Value);
    EXPECT_FALSE(cars[1].Has<SideComponent>());
    EXPECT_EQ(scene.With<RampComponent>().size(), 1u);
    EXPECT_EQ(scene.With<SpringboardComponent>().size(), 1u);
    const auto scooters = scene.With<ScooterComponent>();
    ASSERT_EQ(scooters.size(), 1u);
    EXPECT_FALSE(scooters[0].Get<SideComponent>().Value);
    EXPECT_EQ(scene.With<ScooterFinishComponent>().size(), 1u);
    EXPECT_EQ(scene.With<EventAddComponent<PrefabComponent>>().size(), 9u);

    // The restored player is spawned like a generated one.
    scene.Frames(1);
    // One frame links the view and uses up the spawn markers, so none may be left over to spawn
    // the same entity again.
    EXPECT_NE(players[0].Get<LinkComponent>().View, nullptr);
    EXPECT_TRUE(scene.With<EventAddComponent<PrefabComponent>>().empty());
}

// Saved in the flight from the ramp to the gates: without the finish run no gate would end the level.
TEST(LevelGenerator, RiderRestoredPastTheRampIsInTheFinishRun) {
    LevelScene::Options options = Level(0);
    // At z 280 the player is past the ramp at 266 but short of the finish line at 326.
    options.snapshot = {Record("Player", {0.0f, 1.5f, 280.0f}, 0), Record("Chunk", {0.0f, 0.0f, 0.0f}, 1),
                        Record("Ramp", {0.0f, 0.0f, 266.0f}, 2),
                        Record("FinishLine", {0.0f, -0.47f, 326.0f}, 3)};
    LevelScene scene(options);
    const auto players = scene.With<PlayerComponent>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_TRUE(players[0].Has<OnFinishComponent>());
}

// Level() leaves the snapshot empty, which means that nothing was saved and not that the world is
// to be empty.
TEST(LevelGenerator, EmptySnapshotGeneratesANewLevel) {
    LevelScene scene(Level(0));
    EXPECT_EQ(scene.With<PlayerComponent>().size(), 1u);
    EXPECT_EQ(scene.With<ChunkComponent>().size(), 10u);
}

}  // namespace
}  // namespace doorzone::test

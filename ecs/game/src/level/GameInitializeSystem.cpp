/*
 * Fills the world with a level's entities once, at start-up: it restores them from the saved state
 * when there are any records, and otherwise lays out a new road. Restoring runs first in either
 * case, because it also creates the paused game-stage entity that both paths need. A new level is
 * built from data only: each object becomes an entity with a position, mostly a kind component,
 * and a prefab name with an add event for other systems to react to. Positions come from scene
 * anchors, the layout constants and random draws, and the player's level sets the road's length
 * and its obstacles.
 */
#include <ecs/game/level/GameInitializeSystem.h>

#include <ecs/Components.h>
#include <ecs/GameExtensions.h>
#include <ecs/UidGenerator.h>
#include <ecs/game/level/GetPointFromScene.h>
#include <ecs/game/level/LevelLayout.h>
#include <ecs/game/level/PlayerConfigSettings.h>

#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/di/DiContainer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace doorzone {

namespace {

using engine::core::Random;
using engine::ecs::Entity;

namespace layout = level_layout;

// The name is written before the event is added, so whatever handles the event already finds the
// prefab to use.
void Announce(Entity entity, const char* prefab) {
    entity.Get<PrefabComponent>().Value = prefab;
    entity.Get<EventAddComponent<PrefabComponent>>();
}

// Freshly created entities take their id here; the restore path does not call this.
void GiveUid(Entity entity) {
    entity.Get<UIdComponent>().Value = UidGenerator::Next();
}

// Room beyond the cars' doors and pick-ups, the springboards and the scooters: the ramp, the finish, the
// gates and a few more.
constexpr std::uint32_t kSpareEntities = 64;

// Whole z in [lo, hi) of segment k of n equal parts of `length`, as running integer sums.
int DrawInSegment(int& sum, int length, int n) {
    // Both bounds are divided from the running sum rather than from a rounded step, so
    // neighbouring segments meet exactly and the remainder is spread out. With length 100 and n 3
    // the calls draw from [0, 33), [33, 66) and [66, 100). The caller starts sum at 0 and passes
    // the same length and n for the whole series.
    const int lo = sum / n;
    sum += length;
    const int hi = sum / n;
    return Random::Range(lo, hi);
}

}  // namespace

// Has to run before Init, which uses these pointers without checking them.
void GameInitializeSystem::Inject(engine::di::Injector& in) {
    in(_generalState);
    in(_getPointFromScene);
    in(_playerData);
    in(_playerConfigSettings);
}

// True from LoadGame means the saved entities stand for the whole level, so nothing new may be
// generated on top of them.
void GameInitializeSystem::Init() {
    if (LoadGame()) {
        return;
    }
    CreatePlayer();
    CreateLevel();
}

// Returns false only when there are no records. The stage entity is made before that check, so a
// new level gets it too.
bool GameInitializeSystem::LoadGame() {
    const Entity stage = World().NewEntity();
    World().GetOrAdd<GameStageComponent>(stage).Value = EGameStage::Pause;

    auto& records = _generalState->GetData().SaveState;
    if (records.empty()) {
        return false;
    }
    Entity player;
    std::optional<float> rampZ;
    for (auto& record : records) {
        // Each record fills an entity of its own; one that is not alive after reading is skipped.
        const Entity entity = World().NewEntity();
        record.ReadState(entity);
        if (entity.IsAlive()) {
            RestoreKind(entity);
            if (entity.Has<PlayerComponent>()) {
                player = entity;
            } else if (entity.Has<RampComponent>() && entity.Has<PositionComponent>()) {
                rampZ = entity.Get<PositionComponent>().Value.z;
            }
        }
    }
    // A level saved in the flight after the ramp goes on with the finish run, or no gate would end it.
    if (player.IsAlive() && rampZ && player.Has<PositionComponent>() &&
        player.Get<PositionComponent>().Value.z > *rampZ) {
        // Checked after the loop because the player and the ramp may come in either order among
        // the records. A player exactly at the ramp's z does not count as past it.
        player.Get<OnFinishComponent>();
    }
    return true;
}

// Derives the kind components from the prefab name and the side from the sign of x. A name without
// a branch here, such as "FinishLine", gets no kind component, just as when it is created.
void GameInitializeSystem::RestoreKind(Entity entity) {
    if (!entity.Has<PrefabComponent>()) {
        return;
    }
    const std::string& name = entity.Get<PrefabComponent>().Value;
    const bool positiveX = entity.Has<PositionComponent>() && entity.Get<PositionComponent>().Value.x > 0.0f;
    if (name == "Player") {
        // A restored run begins again at the start speed with no money, whatever the record held
        // for them.
        entity.Get<PlayerComponent>().speed = layout::kStartSpeed;
        entity.Get<MoneyComponent>().Value = 0;
    } else if (name == "Chunk") {
        entity.Get<ChunkComponent>();
    } else if (name == "Car") {
        entity.Get<CarComponent>();
        // Cars get a SideComponent only on the positive side, as in CreateLevel, while scooters
        // get one with either value.
        if (positiveX) {
            entity.Get<SideComponent>().Value = true;
        }
    } else if (name == "Ramp") {
        entity.Get<RampComponent>();
    } else if (name == "Springboard") {
        entity.Get<SpringboardComponent>();
    } else if (name == "Scooter") {
        entity.Get<ScooterComponent>();
        entity.Get<SideComponent>().Value = positiveX;
    } else if (name == "ScooterFinish") {
        entity.Get<ScooterFinishComponent>();
    }
}

void GameInitializeSystem::CreatePlayer() {
    const Entity player = World().NewEntity();
    const engine::core::Transform& anchor = _getPointFromScene->GetPoint("Player");
    GiveUid(player);
    player.Get<PlayerComponent>().speed = layout::kStartSpeed;
    player.Get<MoneyComponent>().Value = 0;
    player.Get<PositionComponent>().Value = anchor.position();
    player.Get<RotationComponent>().Value = anchor.rotation();
    Announce(player, "Player");
}

void GameInitializeSystem::CreateLevel() {
    const int numberOfChunks = _playerConfigSettings->numberOfChunks;
    CommonPlayerData& data = _playerData->GetData();
    _playerData->Save(data);
    // Only this local copy is clamped; the stored level keeps its value.
    const int level = RoadLevel(data.Level);

    const int count = numberOfChunks + layout::kChunksPerLevel * level;
    // Slots are filled while the draw in 0..99 is at most this.
    const int fillUpTo = layout::kCarFillPerLevel * level + layout::kCarFillBase;
    // Anchors are looked up when first needed, once each.
    std::optional<glm::vec3> chunkAnchor;
    std::array<std::optional<glm::vec3>, layout::kCarSlots> carAnchors{};

    std::uint32_t cars = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 offset{0.0f, 0.0f, static_cast<float>(layout::kChunkLength) * static_cast<float>(i)};
        const Entity chunk = World().NewEntity();
        if (!chunkAnchor) {
            chunkAnchor = _getPointFromScene->GetPoint("Chunk").position();
        }
        GiveUid(chunk);
        chunk.Get<ChunkComponent>();
        chunk.Get<PositionComponent>().Value = *chunkAnchor + offset;
        // Every second chunk is turned half round, so neighbouring chunks face opposite ways.
        chunk.Get<RotationComponent>().Value =
            engine::core::Transform::Euler({0.0f, 180.0f * static_cast<float>(i), 0.0f});
        Announce(chunk, "Chunk");

        // The first few chunks and the last one stay without cars.
        if (i < layout::kCarFreeChunksAtStart || i == count - 1) {
            continue;
        }
        for (int j = 0; j < layout::kCarSlots; ++j) {
            // With fillUpTo at 49, the draws 0 to 49 fill the slot, which is 50 of 100; from 99 up
            // every slot is filled.
            if (Random::Range(0, 100) > fillUpTo) {
                continue;
            }
            const Entity car = World().NewEntity();
            ++cars;
            auto& anchor = carAnchors[static_cast<std::size_t>(j)];
            if (!anchor) {
                // The anchors are named "Car0", "Car1" and so on, and give the slot's place in the
                // first chunk; offset moves it along to chunk i.
                anchor = _getPointFromScene->GetPoint("Car" + std::to_string(j)).position();
            }
            const glm::vec3 position = *anchor + offset;
            GiveUid(car);
            car.Get<CarComponent>();
            car.Get<PositionComponent>().Value = position;
            Announce(car, "Car");
            if (position.x > 0.0f) {
                car.Get<SideComponent>().Value = true;
            }
        }
    }

    // Room for what is still to come: the springboards and scooters below, then, from the spawn, an entity
    // for each car's two doors and its pick-up (kept by about 15 % of cars). Made at once, it spares the
    // world regrowing every map of its ids while a long level spawns.
    World().ReserveEntities(World().GetEntitiesCount() + 2 * cars + cars / 4 +
                            2 * static_cast<std::uint32_t>(level) + kSpareEntities);

    // Counted from world z 0, without the chunk anchor's own z.
    const float roadEnd = static_cast<float>(layout::kChunkLength) * static_cast<float>(count);
    const float rampZ = roadEnd - layout::kRampBeforeRoadEnd;
    const Entity ramp = World().NewEntity();
    GiveUid(ramp);
    ramp.Get<RampComponent>();
    ramp.Get<PositionComponent>().Value = {0.0f, 0.0f, rampZ};
    Announce(ramp, "Ramp");

    const Entity finishLine = World().NewEntity();
    GiveUid(finishLine);
    finishLine.Get<PositionComponent>().Value = {0.0f, layout::kFinishLineHeight,
                                                 rampZ + layout::kFinishLinePastRamp};
    finishLine.Get<PrefabComponent>().Value = "FinishLine";
    GameExtensions::GetAndFire<EventAddComponent<PrefabComponent>>(finishLine);

    // Leaving here also skips the scooters and their finish, so these need both level thresholds
    // to be reached.
    if (level < layout::kSpringboardsFromLevel) {
        return;
    }
    const int springboardLength = layout::kChunkLength * count - layout::kSpringboardStretchShortening;
    int springboardSum = 0;
    // One springboard per level, each in its own equal part of the stretch, so they spread along
    // the road instead of bunching up.
    for (int k = 0; k < level; ++k) {
        const Entity springboard = World().NewEntity();
        GiveUid(springboard);
        springboard.Get<SpringboardComponent>();
        GameExtensions::GetAndFire<PrefabComponent>(springboard).Value = "Springboard";
        const float v = Random::value();
        const int z = DrawInSegment(springboardSum, springboardLength, level);
        springboard.Get<PositionComponent>().Value = {
            v >= 0.5f ? layout::kSpringboardX : -layout::kSpringboardX, 0.0f,
            static_cast<float>(z + layout::kObstaclesStartZ)};
    }

    if (level < layout::kScootersFromLevel) {
        return;
    }
    const int scooters = level + layout::kExtraScooters;
    // The division is cut to whole chunks before multiplying: 15 chunks with a divisor of 2 would
    // count as 7, not 7.5.
    const int scooterLength =
        layout::kChunkLength * static_cast<int>(static_cast<float>(count) / layout::kScooterStretchDivisor) -
        layout::kScooterStretchShortening;
    int scooterSum = 0;
    for (int k = 0; k < scooters; ++k) {
        const Entity scooter = World().NewEntity();
        GiveUid(scooter);
        scooter.Get<ScooterComponent>();
        GameExtensions::GetAndFire<PrefabComponent>(scooter).Value = "Scooter";
        const float v = Random::value();
        const int z = DrawInSegment(scooterSum, scooterLength, scooters);
        const float x = v >= 0.5f ? layout::kScooterX : -layout::kScooterX;
        scooter.Get<PositionComponent>().Value = {x, 0.0f, static_cast<float>(z + layout::kObstaclesStartZ)};
        scooter.Get<SideComponent>().Value = x > 0.0f;
    }

    // Created only along with scooters, since it exists to turn them.
    const Entity scooterFinish = World().NewEntity();
    GiveUid(scooterFinish);
    scooterFinish.Get<ScooterFinishComponent>();
    scooterFinish.Get<PositionComponent>().Value = {0.0f, 0.0f,
                                                    roadEnd - layout::kScooterFinishBeforeRoadEnd};
    GameExtensions::GetAndFire<PrefabComponent>(scooterFinish).Value = "ScooterFinish";
}

// A negative level counts as 0, and the upper bound limits the road's length and the number of
// entities.
std::int32_t GameInitializeSystem::RoadLevel(std::int32_t level) {
    return std::clamp(level, 0, kLongestRoadLevel);
}

void GameInitializeSystem::CreateTimer() {
    const Entity timer = World().NewEntity();
    timer.Get<TimerComponent>();
    GiveUid(timer);
}

void GameInitializeSystem::CreateCamera() {
    GameExtensions::CreateCamera(World());
}

}  // namespace doorzone

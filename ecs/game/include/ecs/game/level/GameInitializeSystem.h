#pragma once

#include <engine/di/Injection.h>
#include <engine/ecs/System.h>
#include <engine/ecs/World.h>

#include <persistence/CommonPlayerData.h>
#include <persistence/GameState.h>
#include <persistence/ICommonPlayerDataService.h>
#include <persistence/IGameStateService.h>

#include <cstdint>

namespace doorzone {

class GetPointFromScene;
class PlayerConfigSettings;

// Builds the level when the game scene starts: restores the saved snapshot when there is one, otherwise
// generates a new level from the player's level number. Every entity it creates names its template and
// carries the spawn marker, so the spawning system makes the scene objects in the first frame.
//
// Entities of a new level in creation (uid and spawn) order: player, then each road chunk followed by its
// cars, ramp, finish line, springboards (from level 3), scooters and the scooter finish (from level 5).
// All random numbers come from the engine's shared generator.
class GameInitializeSystem : public engine::ecs::IInitSystem {
  public:
    // The road stops growing at this level: later levels are built as this one (2,010 chunks with the
    // default settings, about 56 km, 1,000 springboards and 1,005 scooters), which keeps a level's spawn
    // and memory bounded whatever the stored number; the level number itself goes on counting.
    static constexpr std::int32_t kLongestRoadLevel = 1000;

    // The level whose road is built for the player's level number: 0 for a negative one, at most
    // kLongestRoadLevel.
    static std::int32_t RoadLevel(std::int32_t level);

    void Inject(engine::di::Injector& in);

    // LoadGame; when nothing was restored, CreatePlayer then CreateLevel.
    void Init() override;

    // Creates the game-stage entity (Pause), then restores the snapshot's entities, if any. A restored
    // entity gets the kind components its template name implies (player, chunk, car, ramp, springboard,
    // scooter, scooter finish), so a restored level plays like a generated one. True when restored.
    bool LoadGame();
    // The player at the "Player" anchor: speed 10, money 0.
    void CreatePlayer();
    // Chunks, cars, ramp, finish line, springboards and scooters for the player's level (its RoadLevel).
    void CreateLevel();
    // An entity with a zero timer and a uid; Init does not call it.
    void CreateTimer();
    // The camera entity; Init does not call it.
    void CreateCamera();

    // Gives a restored entity the kind components of its template name (none for other names).
    static void RestoreKind(engine::ecs::Entity entity);

  private:
    engine::ecs::World& World() { return GetWorld(); }

    IGameStateService<GameState>* _generalState = nullptr;
    GetPointFromScene* _getPointFromScene = nullptr;
    ICommonPlayerDataService<CommonPlayerData>* _playerData = nullptr;
    PlayerConfigSettings* _playerConfigSettings = nullptr;
};

}  // namespace doorzone

#pragma once

#include <ecs/game/level/PrefabsBase.h>

namespace engine::core {
class Scene;
class Templates;
}  // namespace engine::core

namespace engine::di {
class DiContainer;
}

namespace doorzone {
class GetPointFromScene;
class PlayerConfigSettings;
}  // namespace doorzone

namespace doorzone::content {

// The scene objects that the level's installer binds.
struct GameSceneObjects {
    GetPointFromScene* points = nullptr;
    PlayerConfigSettings* settings = nullptr;
};

// Registers the level's templates: "Player", "Chunk", "Car", "Ramp", "FinishLine", "Springboard",
// "Scooter", "ScooterFinish".
void RegisterLevelTemplates(engine::core::Templates& templates);

// The catalogue that maps the generator's template names to the registered templates.
PrefabsBase MakeLevelPrefabs();

// The game scene's own objects, built into `scene` (call from its scene builder): "[CHUNKS]", "[CARS]",
// the anchors object (GetPointFromScene: "Player", "Chunk", "Car0".."Car5" and the two areas), the
// PlayerConfigSettings object, the sun and fill lights and the world look. The follow camera rides in the
// player's template.
GameSceneObjects BuildGameSceneObjects(engine::core::Scene& scene);

// Binds what generating and spawning a level needs into the game scene's container: the scene's anchors
// and settings objects, the template catalogue, the spawn service, the world, the level's systems
// (IsAvailableSetViewSystem, GameInitializeSystem, InstantiateSystem, PositionRotationTranslateSystem,
// CleanUpSystem, in schedule order) and the bootstrap. The game-state and player-data services come from
// the caller (bound before, or in a parent container).
void InstallLevelSystems(engine::di::DiContainer& container, const GameSceneObjects& objects);

}  // namespace doorzone::content

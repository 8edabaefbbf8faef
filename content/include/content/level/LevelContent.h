#pragma once

#include <functional>

#include <ecs/game/level/PrefabsBase.h>

namespace engine::core {
class Scene;
class Templates;
}  // namespace engine::core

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
// "Scooter", "ScooterFinish". The meshes they share are built when one is first instantiated, or by the
// returned function (a few milliseconds; call it when the time is not missed, e.g. after the first frame).
std::function<void()> RegisterLevelTemplates(engine::core::Templates& templates);

// The catalogue that maps the generator's template names to the registered templates.
PrefabsBase MakeLevelPrefabs();

// The game scene's own objects, built into `scene` (call from its scene builder): "[CHUNKS]", "[CARS]",
// the anchors object (GetPointFromScene: "Player", "Chunk", "Car0".."Car5" and the two areas), the
// PlayerConfigSettings object, the sun and fill lights and the world look. The follow camera rides in the
// player's template.
GameSceneObjects BuildGameSceneObjects(engine::core::Scene& scene);

}  // namespace doorzone::content

/*
 * Creates the game scene's fixed objects in one pass: empty roots for chunks and cars, the point
 * and area markers, the settings and helper components, two lights and the fog range.
 * BuildGameSceneObjects makes its markers with Anchor, directly or through Area. The caller gets
 * plain pointers to two of the components, which stay attached to their game objects.
 */
#include <content/level/LevelContent.h>
#include <content/level/LevelDesign.h>

#include <ecs/game/level/GetPointFromScene.h>
#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/level/QuadArea.h>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/render/Light.h>
#include <engine/render/Renderer.h>

#include "PickUpShowers.h"
#include "SightCulling.h"

#include <string>

namespace doorzone::content {

namespace {

using engine::core::GameObject;
namespace d = design;

engine::core::Transform& Anchor(GameObject& parent, const std::string& name, glm::vec3 position) {
    GameObject& anchor = GameObject::Create(name, &parent.transform());
    anchor.transform().SetPosition(position);
    return anchor.transform();
}

// The area points at two live anchor transforms, children of its own object, rather than holding
// copies of a and b.
QuadArea& Area(GameObject& parent, const std::string& name, glm::vec3 a, glm::vec3 b,
               engine::render::Color color) {
    GameObject& object = GameObject::Create(name, &parent.transform());
    auto& area = object.AddComponent<QuadArea>();
    area.point1 = &Anchor(object, "Point1", a);
    area.point2 = &Anchor(object, "Point2", b);
    area.gizmoColor = color;
    return area;
}

}  // namespace

GameSceneObjects BuildGameSceneObjects(engine::core::Scene&) {
    GameObject::Create("[CHUNKS]");
    GameObject::Create("[CARS]");

    GameObject& points = GameObject::Create("GetPointFromScene");
    auto& anchors = points.AddComponent<GetPointFromScene>();
    anchors.points.push_back({&Anchor(points, "Player", {0.0f, 0.0f, d::kPlayerStartZ}), "Player"});
    anchors.points.push_back({&Anchor(points, "Chunk", {0.0f, 0.0f, 0.0f}), "Chunk"});
    // 0 to 2 stand at -kCarSlotX and 3 to 5 at +kCarSlotX, sharing three z values: j = 4 gives
    // "Car4" at kCarSlotX and kCarSlotZ[1].
    for (int j = 0; j < 6; ++j) {
        const float x = j < 3 ? -d::kCarSlotX : d::kCarSlotX;
        const float z = d::kCarSlotZ[static_cast<std::size_t>(j % 3)];
        const std::string key = "Car" + std::to_string(j);
        anchors.points.push_back({&Anchor(points, key, {x, 0.0f, z}), key});
    }
    anchors._quadArea = &Area(points, "QuadArea", {-d::kRoadHalfWidth, 0.0f, 0.0f},
                              {d::kRoadHalfWidth, 0.0f, d::kChunkLength * 10.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    // Two chunk lengths in all, from half a chunk behind z = 0 to one and a half ahead.
    anchors._saveArea = &Area(points, "SaveArea", {-d::kRoadHalfWidth, 0.0f, -d::kChunkLength * 0.5f},
                              {d::kRoadHalfWidth, 0.0f, d::kChunkLength * 1.5f}, {0.0f, 0.6f, 1.0f, 1.0f});

    auto& settings = GameObject::Create("PlayerConfigSettings").AddComponent<PlayerConfigSettings>();
    GameObject::Create("PickUpShowers").AddComponent<PickUpShowers>();
    GameObject::Create("SightCulling").AddComponent<SightCulling>();

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({52.0f, 35.0f, 0.0f});
    auto& sunLight = sun.AddComponent<engine::render::Light>();
    sunLight.intensity = 0.85f;
    // Turned 165 degrees from the sun, cooler and about a third as strong, to lift the sides the
    // sun leaves dark.
    GameObject& fill = GameObject::Create("Fill");
    fill.transform().SetEulerAngles({30.0f, 200.0f, 0.0f});
    auto& fillLight = fill.AddComponent<engine::render::Light>();
    fillLight.color = {0.75f, 0.85f, 1.0f, 1.0f};
    fillLight.intensity = 0.3f;

    // Bound by reference, so the fog range is written into the renderer's own settings.
    auto& look = engine::render::Renderer::Current().Settings();
    look.fogStart = 70.0f;
    look.fogEnd = 240.0f;
    return {&anchors, &settings};
}

}  // namespace doorzone::content

/*
 * Builds a still scene from the level's meshes: a posed rider on a bicycle, money above, two
 * lights and a camera against a plain colour. RegisterIconScene registers a builder that creates
 * the objects; AddCheeringRider assembles the figure through Part, which hangs each piece under
 * its parent. Positions and angles of pieces are therefore local to the parent, and turning the
 * root turns the whole figure.
 */
#include <content/icon/IconScene.h>

#include "level/LevelAssets.h"
#include "level/RiderPose.h"

#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>

#include <string>
#include <utility>

namespace doorzone::content {
namespace {

using engine::core::GameObject;
using MeshPtr = LevelAssets::MeshPtr;

// Creates a child of parent, placed in the parent's space with angles in degrees. A null mesh
// gives a bare node without a renderer. The returned object can serve as the parent of further
// parts.
GameObject& Part(GameObject& parent, std::string name, MeshPtr mesh, glm::vec3 position,
                 glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject& part = GameObject::Create(std::move(name), &parent.transform());
    part.transform().SetLocalPositionAndRotation(position, engine::core::Transform::Euler(euler));
    if (mesh) {
        part.AddComponent<engine::render::MeshRenderer>(std::move(mesh), engine::render::Material{});
    }
    return part;
}

// The rider as the level template assembles it, posed as it is when a level is won: arms up, legs straight.
void AddCheeringRider(const LevelAssets& assets, GameObject& root) {
    GameObject& frame = Part(root, "Strolle", assets.bikeFrame, glm::vec3(0.0f));
    Part(frame, "FrontWheel", assets.wheel, {0.0f, 0.36f, 0.58f});
    Part(frame, "RearWheel", assets.wheel, {0.0f, 0.36f, -0.58f}, {40.0f, 0.0f, 0.0f});
    Part(frame, "Crank", assets.crank, bike::kCrank, {60.0f, 0.0f, 0.0f});
    // The body hangs from the root, not from the frame, so moving the frame alone would leave the
    // rider behind.
    GameObject& rider = Part(root, "Ded", assets.riderBody, bike::kSeat);
    // Side is -1 for left and 1 for right; multiplying x by it mirrors the hip and shoulder
    // points, and the arms' outward tilt flips with it.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& thigh = Part(rider, side < 0.0f ? "LegL" : "LegR", assets.riderThigh,
                                 bike::kHip * glm::vec3(side, 1.0f, 1.0f), {-20.0f, 0.0f, 0.0f});
        // The shin inherits the thigh's turn, so its 25 degrees on top of -20 leave it 5 degrees
        // from the body's axis: a nearly straight leg.
        Part(thigh, "Shin", assets.riderShin, {0.0f, -bike::kThigh, 0.0f}, {25.0f, 0.0f, 0.0f});
        Part(rider, side < 0.0f ? "ArmL" : "ArmR", side < 0.0f ? assets.riderArmL : assets.riderArmR,
             bike::kShoulder * glm::vec3(side, 1.0f, 1.0f), {-125.0f, 0.0f, -side * 12.0f});
    }
}

}  // namespace

void RegisterIconScene(engine::core::SceneManager& scenes) {
    scenes.RegisterScene(kIconScene, [](engine::core::Scene&) {
        // Built here rather than shared with the level: the scene is opened alone, once, by the build.
        const auto assets = LevelAssets::Build();

        GameObject& rider = GameObject::Create("Rider");
        rider.transform().SetEulerAngles({0.0f, -48.0f, 0.0f});
        AddCheeringRider(*assets, rider);
        // Facing the camera, whichever way the rider turns.
        GameObject& money = GameObject::Create("Money");
        money.transform().SetPositionAndRotation({0.0f, 2.4f, 0.0f},
                                                 engine::core::Transform::Euler({62.0f, 20.0f, 0.0f}));
        money.transform().SetLocalScale(glm::vec3(1.15f));
        money.AddComponent<engine::render::MeshRenderer>(assets->money, engine::render::Material{});

        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetEulerAngles({40.0f, 150.0f, 0.0f});
        sun.AddComponent<engine::render::Light>().intensity = 0.9f;
        // A weaker, slightly blue light whose heading is 150 degrees from the sun's, so that sides
        // the sun misses do not go dark.
        GameObject& fill = GameObject::Create("Fill");
        fill.transform().SetEulerAngles({20.0f, 300.0f, 0.0f});
        auto& fillLight = fill.AddComponent<engine::render::Light>();
        fillLight.color = {0.85f, 0.9f, 1.0f, 1.0f};
        fillLight.intensity = 0.35f;

        // The window is portrait: the square the icon is cut from is its middle, as wide as the window.
        GameObject& cameraObject = GameObject::Create("Camera");
        cameraObject.transform().SetPosition({3.2f, 2.75f, 8.6f});
        // The position has to be set first, since the turn is worked out from where the camera
        // stands. The aim point lies between the bicycle and the money at 2.4, about 9.2 units
        // away.
        cameraObject.transform().LookAt(glm::vec3(0.0f, 1.62f, 0.0f));
        auto& camera = cameraObject.AddComponent<engine::render::Camera>();
        camera.fieldOfView = 41.0f;
        camera.clearFlags = engine::render::ClearFlags::SolidColor;
        camera.backgroundColor = {0.96f, 0.73f, 0.20f, 1.0f};
    });
}

}  // namespace doorzone::content

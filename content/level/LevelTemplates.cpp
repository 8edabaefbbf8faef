#include <content/level/LevelContent.h>
#include <content/level/LevelDesign.h>

#include "GateClearance.h"
#include "LevelAssets.h"
#include "LevelBehaviours.h"
#include "RiderPose.h"
#include "Springboard.h"

#include <ecs/game/views/CameraView.h>
#include <ecs/game/views/CarView.h>
#include <ecs/game/views/ChunkView.h>
#include <ecs/game/views/DoorView.h>
#include <ecs/game/views/FinishLineView.h>
#include <ecs/game/views/HitDetector.h>
#include <ecs/game/views/ICarParts.h>
#include <ecs/game/views/IChunkLayouts.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>
#include <ecs/game/views/RampView.h>
#include <ecs/game/views/ScooterFinishView.h>
#include <ecs/game/views/ScooterView.h>
#include <ecs/game/views/SpringboardView.h>
#include <ecs/game/views/ZebraCrossingView.h>
#include <ecs/game/views/xView.h>

#include <engine/core/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/core/SameBits.h>
#include <engine/core/Templates.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CharacterController.h>
#include <engine/physics/MeshCollider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/ParticleSystem.h>

#include <glm/trigonometric.hpp>

#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <utility>

namespace doorzone::content {

namespace {

using engine::core::GameObject;
using engine::core::Transform;
using engine::render::Color;
using engine::render::Rgba;
using MeshPtr = LevelAssets::MeshPtr;
namespace d = design;

// The pose is local to the parent. Taking a quaternion lets a caller such as BuildCar reuse one it
// has already computed.
GameObject& Child(GameObject& parent, std::string name, glm::vec3 position = glm::vec3(0.0f),
                  glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    GameObject& child = GameObject::Create(std::move(name), &parent.transform());
    child.transform().SetLocalPositionAndRotation(position, rotation);
    return child;
}

// The same with Euler angles in degrees, converted on each call.
GameObject& Child(GameObject& parent, std::string name, glm::vec3 position, glm::vec3 euler) {
    return Child(parent, std::move(name), position, Transform::Euler(euler));
}

// The mesh pointer is taken by value, so the renderer shares ownership with the assets and the
// geometry is not copied. A shadow of 0 leaves the renderer's own shadow settings untouched.
engine::render::MeshRenderer& Draw(GameObject& object, MeshPtr mesh,
                                   Color color = engine::render::Colors::White, float shadow = 0.0f) {
    auto& renderer = object.AddComponent<engine::render::MeshRenderer>(
        std::move(mesh), engine::render::Material{color, nullptr, false});
    if (shadow > 0.0f) {
        renderer.shadowBlob = true;
        renderer.shadowRadius = shadow;
    }
    return renderer;
}

// Centre and size are in the object's local space. A trigger reports contact without blocking,
// while a false flag makes solid ground.
engine::physics::BoxCollider& Box(GameObject& object, glm::vec3 center, glm::vec3 size, bool trigger) {
    auto& box = object.AddComponent<engine::physics::BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
}

// A solid wedge rising toward +z, centred on its object.
engine::physics::MeshCollider& WedgeCollider(GameObject& object, glm::vec3 size) {
    auto& collider = object.AddComponent<engine::physics::MeshCollider>();
    const auto wedge = engine::render::Shapes::Wedge(size);
    std::vector<glm::vec3> vertices;
    vertices.reserve(wedge.vertices.size());
    for (const auto& vertex : wedge.vertices) {
        vertices.push_back(vertex.position);
    }
    collider.SetMesh(std::move(vertices), wedge.indices);
    return collider;
}

// A sine from -1 to 1 that repeats hertz times per second: at 1 hertz it peaks at time 0.25.
float Wave(float time, float hertz) {
    return std::sin(time * hertz * 2.0f * std::numbers::pi_v<float>);
}

// The scooter rider's sway at a clip time. The scooters of a level start their clips in the same frame, so
// they share one clock: the pose of a time is computed once and serves them all.
struct IdlePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    void At(float time) {
        // Compares the exact bits, since scooters on a shared clock pass the identical value. The
        // valid_ flag forces the first call to compute, even at time 0, which equals the initial
        // time_.
        if (valid_ && engine::core::SameBits(time, time_)) {
            return;
        }
        position = {0.0f, 0.03f * Wave(time, 1.6f), 0.0f};
        // The roll runs at half the rate of the bob, so the body rises and falls twice in each
        // sway from side to side.
        rotation = Transform::Euler({0.0f, 0.0f, 3.0f * Wave(time, 0.8f)});
        time_ = time;
        valid_ = true;
    }

  private:
    float time_ = 0.0f;
    bool valid_ = false;
};

// The level's meshes, built on first use and shared by every template.
class LazyLevelAssets {
  public:
    // The reference points into an object owned here, so it holds only while this holder lives;
    // the template functions keep it alive through their shared pointer.
    const LevelAssets& Get() {
        if (!assets_) {
            assets_ = LevelAssets::Build();
        }
        return *assets_;
    }

  private:
    std::shared_ptr<LevelAssets> assets_;
};

void BuildPlayer(const LevelAssets& assets, GameObject& root) {
    auto& view = root.AddComponent<PlayerView>();
    auto& controller = root.AddComponent<engine::physics::CharacterController>();
    controller.SetHeight(1.8f);
    controller.SetRadius(0.35f);
    controller.SetCenter({0.0f, 0.9f, 0.0f});
    controller.SetStepOffset(0.35f);
    controller.SetSlopeLimit(50.0f);
    auto& hitDetector = root.AddComponent<HitDetector>();
    auto& animator = root.AddComponent<engine::core::Animator>();

    // The bicycle carries its own kinematic trigger box, so doors, pick-ups and springboards in its lane
    // see it wherever the side change has moved it.
    GameObject& bicycle = Child(root, "Bicycle");
    auto& body = bicycle.AddComponent<engine::physics::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    Box(bicycle, {0.0f, d::kBicycleTriggerHeight * 0.5f, 0.0f},
        {d::kBicycleTriggerWidth, d::kBicycleTriggerHeight, d::kBicycleTriggerLength}, true);

    // The bicycle and its rider lean together about the tyres' line on the road; the trigger box above
    // stays upright.
    GameObject& lean = Child(bicycle, "Lean");
    GameObject& strolle = Child(lean, "Strolle");
    Draw(strolle, assets.bikeFrame, engine::render::Colors::White, 0.7f);
    GameObject& crankArms = Child(strolle, "Crank", bike::kCrank);
    Draw(crankArms, assets.crank);
    GameObject& front = Child(strolle, "FrontWheel", {0.0f, 0.36f, 0.58f});
    Draw(front, assets.wheel);
    GameObject& rear = Child(strolle, "RearWheel", {0.0f, 0.36f, -0.58f});
    Draw(rear, assets.wheel);
    rear.AddComponent<CopyLocalRotation>().source = front.transform();

    GameObject& ded = Child(lean, "Ded", bike::kSeat);
    Draw(ded, assets.riderBody);
    // Each leg is a thigh from the hip with a shin from the knee, posed every frame so the shoe stays on
    // its pedal.
    GameObject& legL = Child(ded, "LegL", bike::kHip * glm::vec3(-1.0f, 1.0f, 1.0f));
    GameObject& legR = Child(ded, "LegR", bike::kHip);
    GameObject& shinL = Child(legL, "Shin", {0.0f, -bike::kThigh, 0.0f});
    GameObject& shinR = Child(legR, "Shin", {0.0f, -bike::kThigh, 0.0f});
    Draw(legL, assets.riderThigh);
    Draw(legR, assets.riderThigh);
    Draw(shinL, assets.riderShin);
    Draw(shinR, assets.riderShin);
    GameObject& armL = Child(ded, "ArmL", bike::kShoulder * glm::vec3(-1.0f, 1.0f, 1.0f));
    GameObject& armR = Child(ded, "ArmR", bike::kShoulder);
    Draw(armL, assets.riderArmL);
    Draw(armR, assets.riderArmR);

    // Clips pose the limbs only: the rider itself (ded) is turned by gameplay tweens.
    Transform* l = &legL.transform();
    Transform* r = &legR.transform();
    Transform* kl = &shinL.transform();
    Transform* kr = &shinR.transform();
    Transform* al = &armL.transform();
    Transform* ar = &armR.transform();
    Transform* cr = &crankArms.transform();
    // The arm meshes are modelled holding the bar; the clip's rate (SpeedFeel) is the pedalling cadence.
    animator.AddState("Ride", [l, r, kl, kr, al, ar, cr](float t) {
        const float crank = t * 1.4f * 2.0f * std::numbers::pi_v<float>;
        cr->SetLocalEulerAngles({glm::degrees(crank), 0.0f, 0.0f});
        const LegPose left = PedallingLeg(crank, true);
        const LegPose right = PedallingLeg(crank, false);
        l->SetLocalEulerAngles({left.hip, 0.0f, 0.0f});
        kl->SetLocalEulerAngles({left.knee, 0.0f, 0.0f});
        r->SetLocalEulerAngles({right.hip, 0.0f, 0.0f});
        kr->SetLocalEulerAngles({right.knee, 0.0f, 0.0f});
        al->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        ar->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    });
    // The win moves the bicycle 4 m back from under its rider (MoveOutStrolle) and the rider to the road's
    // middle: a seated rider hung in the air apart from the bicycle. The rider has got off and stands, the
    // legs straight down from the saddle's height to the floor.
    animator.AddState("Win", [l, r, kl, kr, al, ar](float t) {
        const float wave = 25.0f * Wave(t, 2.0f);
        l->SetLocalEulerAngles({0.0f, 0.0f, -4.0f});
        r->SetLocalEulerAngles({0.0f, 0.0f, 4.0f});
        kl->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        kr->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        // From the bar (pointing forward and down) to up over the head.
        al->SetLocalEulerAngles({-125.0f, 0.0f, 12.0f + wave});
        ar->SetLocalEulerAngles({-125.0f, 0.0f, -12.0f - wave});
    });
    animator.AddTransition("Win", "Win");

    GameObject& cameraObject =
        Child(root, "Camera", {0.0f, d::kCameraHeight, d::kCameraBack}, {d::kCameraPitch, 0.0f, 0.0f});
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.fieldOfView = d::kCameraFieldOfView;
    camera.farClip = 400.0f;
    cameraObject.AddComponent<CameraView>();
    auto& feel = root.AddComponent<SpeedFeel>();
    feel.view = &view;
    feel.animator = &animator;
    feel.camera = &camera;
    feel.slowFieldOfView = d::kCameraFieldOfView;
    feel.fastFieldOfView = d::kCameraFieldOfViewAtTopSpeed;
    auto& leap = root.AddComponent<LeapCamera>();
    leap.view = &view;
    leap.camera = &cameraObject.transform();
    auto& flight = root.AddComponent<FlightCamera>();
    flight.view = &view;
    flight.camera = &cameraObject.transform();
    flight.position = {0.0f, d::kFlightCameraHeight, d::kFlightCameraBack};
    flight.pitch = d::kFlightCameraPitch;

    view.ded = &ded.transform();
    view.controller = &controller;
    view.bicycle = &bicycle.transform();
    view.lean = &lean.transform();
    view.weels = &front.transform();
    view.animator = &animator;
    view.strolle = &strolle;
    view._hitDetector = &hitDetector;
}

GameObject& BuildChunkLayout(const LevelAssets& assets, GameObject& chunk, std::size_t index) {
    GameObject& layout = Child(chunk, "Layout" + std::to_string(index));
    layout.SetActive(false);
    Draw(layout, assets.roadLayouts[index]);
    if (assets.layoutHasZebra[index]) {
        GameObject& zebra = Child(layout, "ZebraCrossing", {0.0f, 0.0f, d::kZebraZ});
        zebra.AddComponent<ZebraCrossingView>();
        Box(zebra, {0.0f, 1.0f, 0.0f}, {d::kRoadHalfWidth * 2.0f + 1.0f, 2.0f, 3.0f}, true);
    }
    return layout;
}

// Only the layout a chunk shows is built, when it is linked.
class ChunkLayouts final : public IChunkLayouts {
  public:
    explicit ChunkLayouts(std::shared_ptr<LazyLevelAssets> assets) : assets_(std::move(assets)) {}

    std::size_t LayoutCount() const override { return assets_->Get().roadLayouts.size(); }

    GameObject& BuildLayout(Transform& chunk, std::size_t index) const override {
        return BuildChunkLayout(assets_->Get(), chunk.gameObject(), index);
    }

  private:
    std::shared_ptr<LazyLevelAssets> assets_;
};

void BuildChunk(const LevelAssets& assets, GameObject& root,
                const std::shared_ptr<const IChunkLayouts>& layouts) {
    root.AddComponent<ChunkView>().layouts = layouts;
    Draw(root, assets.roadBase);
    Box(root, {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, d::kChunkLength}, false);
}

GameObject& BuildCarVariant(const LevelAssets& assets, GameObject& variants, std::size_t index) {
    // Made once: thousands of cars are built in the first frame of a long level.
    static const glm::quat kFacingMinusX = Transform::Euler({0.0f, 90.0f, 0.0f});
    static const glm::quat kFacingPlusX = Transform::Euler({0.0f, 270.0f, 0.0f});
    const LevelAssets::CarModel& model = assets.cars[index];
    GameObject& variant = Child(variants, "Variant" + std::to_string(index));
    variant.SetActive(false);
    Draw(variant, model.body, engine::render::Colors::White, 1.5f);
    const glm::vec3 doorTrigger{d::kDoorTriggerLength, d::kDoorTriggerHeight, d::kDoorTriggerThickness};
    // Child 0 opens on the car's -x face (a car right of the road), child 1 on its +x face.
    GameObject& toMinusX = Child(variant, "DoorRoadLeft", {-0.93f, 0.32f, 0.75f}, kFacingMinusX);
    Draw(toMinusX, model.doorMinusX);
    toMinusX.AddComponent<DoorView>();
    Box(toMinusX, {d::kDoorTriggerLength * 0.5f, d::kDoorTriggerHeight * 0.5f, 0.0f}, doorTrigger, true);
    GameObject& toPlusX = Child(variant, "DoorRoadRight", {0.93f, 0.32f, 0.75f}, kFacingPlusX);
    Draw(toPlusX, model.doorPlusX);
    toPlusX.AddComponent<DoorView>();
    Box(toPlusX, {-d::kDoorTriggerLength * 0.5f, d::kDoorTriggerHeight * 0.5f, 0.0f}, doorTrigger, true);
    return variant;
}

void BuildPickUp(const LevelAssets& assets, GameObject& root) {
    root.transform().SetLocalPosition({0.0f, 1.05f, -12.0f});
    root.AddComponent<MoneyView>().money = d::kMoneyPerPickUp;
    root.AddComponent<PickUpBurst>();
    root.AddComponent<ClearOfSpringboards>().runUp = d::kPickUpFreeRunUp;
    // Only the drawn coin turns: a turning trigger would reach out and back with the coin's corners, and
    // the physics world would move its 180 pick-ups every frame.
    Box(root, {0.0f, 0.0f, 0.0f}, {d::kPickUpTriggerSide, d::kPickUpTriggerHeight, d::kPickUpTriggerSide},
        true);
    GameObject& coin = Child(root, "Coin");
    Draw(coin, assets.money, engine::render::Colors::White, 0.55f);
    coin.AddComponent<Spin>().bobHeight = 0.12f;
}

// A car's variant and pick-up are built when it is linked, and only the ones it shows: building all four
// variants and a pick-up that 85 % of cars switch off made up most of a long level's first frame and memory.
class CarParts final : public ICarParts {
  public:
    CarParts(std::shared_ptr<LazyLevelAssets> assets, engine::core::Templates& templates)
        : assets_(std::move(assets)), templates_(&templates) {}

    std::size_t VariantCount() const override { return assets_->Get().cars.size(); }

    GameObject& BuildVariant(Transform& variants, std::size_t index) const override {
        return BuildCarVariant(assets_->Get(), variants.gameObject(), index);
    }

    // Through the templates, so the scene injects its MoneyView as it would any instantiated object.
    GameObject& BuildPickUp(Transform& car) const override { return templates_->Instantiate("Money", &car); }

  private:
    std::shared_ptr<LazyLevelAssets> assets_;
    engine::core::Templates* templates_;
};

void BuildCar(GameObject& root, const std::shared_ptr<const ICarParts>& parts) {
    root.AddComponent<CarView>().parts = parts;
    Child(root, "Variants");
}

Color GateColor(std::size_t index, std::size_t count) {
    static const Color kRamp[] = {Rgba(250, 200, 50), Rgba(60, 180, 200), Rgba(70, 120, 230),
                                  Rgba(160, 90, 220), Rgba(230, 80, 160), Rgba(245, 70, 60)};
    // Spreads the six colours over the row: with 3 gates the indices are 0, 2 and 4, with 12 gates
    // two neighbours share a colour. The max avoids a division by zero for an empty row, and the
    // min keeps an index past the count inside the array.
    return kRamp[std::min(index * 6 / std::max<std::size_t>(count, 1), std::size_t{5})];
}

void BuildRamp(const LevelAssets& assets, GameObject& root) {
    root.AddComponent<RampView>();
    Box(root, {0.0f, 1.0f, 0.6f}, {d::kRoadHalfWidth * 2.0f, 2.0f, 1.2f}, true);

    GameObject& slope = Child(root, "Slope", {0.0f, d::kRampHeight * 0.5f, d::kRampLength * 0.5f});
    Draw(slope, assets.rampSlope, engine::render::Colors::White);
    WedgeCollider(slope, {d::kRoadHalfWidth * 2.0f, d::kRampHeight, d::kRampLength});

    GameObject& gates = Child(root, "Gates");
    // The firework waits as the gates' first child until a gate calls it.
    GameObject& firework = Child(gates, "Firework");
    firework.SetActive(false);
    auto& particles = firework.AddComponent<engine::render::ParticleSystem>();
    particles.burstCount = 140;
    particles.repeatInterval = 0.5f;
    particles.duration = 3.5f;
    particles.speed = {6.0f, 11.0f};
    particles.lifetime = {1.2f, 2.0f};
    particles.startSize = 0.75f;
    particles.endSize = 0.1f;
    particles.gravity = {0.0f, -3.0f, 0.0f};
    // Gold and white shells on either side join the gate-coloured one, so the sky fills from 30 m back.
    const std::pair<glm::vec3, Color> shells[] = {{{-4.5f, 1.5f, 0.0f}, Rgba(255, 205, 60)},
                                                  {{4.5f, 2.5f, 0.0f}, Rgba(255, 255, 255)}};
    for (const auto& [offset, color] : shells) {
        GameObject& shell = Child(firework, "Shell", offset);
        auto& burst = shell.AddComponent<engine::render::ParticleSystem>();
        burst.burstCount = 100;
        burst.repeatInterval = 0.7f;
        burst.duration = 3.5f;
        burst.speed = {5.0f, 9.0f};
        burst.lifetime = {1.0f, 1.7f};
        burst.startSize = 0.6f;
        burst.endSize = 0.1f;
        burst.gravity = {0.0f, -3.0f, 0.0f};
        burst.material = engine::render::Material{color, nullptr, false};
    }

    const MeshPtr board =
        engine::render::Mesh::Create(engine::render::Shapes::Box({2.6f, 1.3f, 0.16f}), "SignBoard");
    const MeshPtr beam = engine::render::Mesh::Create(
        engine::render::Shapes::Box({d::kRoadHalfWidth * 2.0f + 0.7f, 0.3f, 0.3f}), "GateBeam");
    auto& clearance = gates.AddComponent<GateClearance>();
    for (std::size_t i = 0; i < d::kGates.size(); ++i) {
        const d::Gate& design = d::kGates[i];
        const float length = design.toZ - design.fromZ;
        const float middle = (design.fromZ + design.toZ) * 0.5f;
        const Color color = GateColor(i, d::kGates.size());
        GameObject& gate = Child(gates, "Gate x" + std::to_string(design.x), {0.0f, 0.0f, middle});
        gate.AddComponent<xView>().x = design.x;
        Draw(gate,
             engine::render::Mesh::Create(
                 engine::render::Shapes::Box({d::kRoadHalfWidth * 2.0f, 0.06f, length - 0.3f}), "GatePad"),
             color);
        // The trigger reaches only a hand's breadth above the floor, so the gate that pays is the floor the
        // rider lands on: a taller one was entered up to a metre before touch-down, over the gate before.
        Box(gate, {0.0f, d::kGateTriggerTop - 0.15f, 0.0f}, {d::kRoadHalfWidth * 2.0f, 0.3f, length}, true);

        // Small enough that the numeral under the camera of a rider landing beyond it does not fill the
        // bottom of the picture; it goes while the camera is right over it.
        GameObject& flat = Child(gate, "FloorLabel", {0.0f, 0.1f, 0.0f}, {90.0f, 0.0f, 0.0f});
        Draw(flat, assets.Label(design.x, std::min(2.2f, length * 0.4f)), Rgba(255, 255, 255));
        clearance.parts.push_back({&flat, middle, true, design.toZ});
        // Each arch stands higher than the one before, so the row reads from the approach as a flight of
        // arches, each with its multiplier on a sign under its beam.
        const float beamY = 4.85f + 0.9f * static_cast<float>(i);
        GameObject& arch = Child(gate, "Arch", {0.0f, 0.0f, -length * 0.5f});
        GameObject& posts = Child(arch, "Posts");
        posts.transform().SetLocalScale({1.0f, beamY / 4.6f, 1.0f});
        Draw(posts, assets.gatePost, color);
        GameObject& top = Child(arch, "Beam", {0.0f, beamY, 0.0f});
        Draw(top, beam, color);
        // Left and right by turns: from the approach each sign stands clear of the one before it.
        const float signX = i % 2 == 0 ? -2.0f : 2.0f;
        GameObject& sign = Child(top, "Sign", {signX, -0.85f, 0.0f});
        Draw(sign, board, color * Color(0.7f, 0.7f, 0.7f, 1.0f));
        GameObject& label = Child(sign, "Label", {0.0f, 0.0f, -0.1f});
        Draw(label, assets.Label(design.x, 0.9f), Rgba(255, 255, 255));
        clearance.parts.push_back({&arch, design.fromZ, false});
    }
}

void BuildFinishLine(const LevelAssets& assets, GameObject& root) {
    root.AddComponent<FinishLineView>();
    Draw(root, assets.finishGround);
    // Has the same height and z range as the drawn road, so the surface ridden on is the one seen,
    // 0.47 above the root.
    Box(root, {0.0f, 0.0f, -15.0f}, {40.0f, 0.94f, 90.0f}, false);
}

void BuildSpringboard(const LevelAssets& assets, GameObject& root) {
    root.AddComponent<SpringboardView>();
    GameObject& board = Child(root, "Board");
    Draw(board, assets.springboard, engine::render::Colors::White, 0.9f);
    Box(root, {0.0f, d::kSpringboardTriggerHeight * 0.5f, 0.0f},
        {d::kSpringboardWidth, d::kSpringboardTriggerHeight, d::kSpringboardTriggerDepth}, true);
    // As wide as the controller's path with room for a push off the middle; laid when the bicycle comes.
    GameObject& lift =
        Child(root, "Lift",
              {0.0f, d::kSpringboardHeight * 0.5f, d::kSpringboardFootZ + d::kSpringboardLength * 0.5f});
    auto& wedge = WedgeCollider(lift, {1.4f, d::kSpringboardHeight, d::kSpringboardLength});
    wedge.SetEnabled(false);
    auto& leap = root.AddComponent<SpringboardLift>();
    leap.wedge = &wedge;
    leap.footZ = d::kSpringboardFootZ;
    leap.board = &board.transform();
    leap.laneX = d::kBicycleLaneX;
}

void BuildScooter(const LevelAssets& assets, GameObject& root, const std::shared_ptr<IdlePose>& idlePose) {
    root.SetTag("Scooter");
    auto& view = root.AddComponent<ScooterView>();
    auto& controller = root.AddComponent<engine::physics::CharacterController>();
    controller.SetHeight(1.9f);
    controller.SetRadius(d::kScooterRadius);
    controller.SetCenter({0.0f, 0.95f, 0.0f});
    auto& animator = root.AddComponent<engine::core::Animator>();
    GameObject& rider = Child(root, "Rider");
    Draw(rider, assets.scooterRider, engine::render::Colors::White, 0.6f);
    GameObject& skate = Child(root, "Skate");
    Draw(skate, assets.scooterBoard);
    Transform* body = &rider.transform();
    animator.AddState("Idle", [body, pose = idlePose](float t) {
        pose->At(t);
        body->SetLocalPosition(pose->position);
        body->SetLocalRotation(pose->rotation);
    });
    view.controller = &controller;
    view.animator = &animator;
    view.skate = &skate;
}

void BuildScooterFinish(const LevelAssets& assets, GameObject& root) {
    root.AddComponent<ScooterFinishView>();
    Draw(root, assets.scooterFinish);
    // At 16 wide the trigger reaches past both rows of posts when the road is 11.6 wide.
    Box(root, {0.0f, 1.25f, 0.0f}, {16.0f, 2.5f, 1.0f}, true);
}

}  // namespace

std::function<void()> RegisterLevelTemplates(engine::core::Templates& templates) {
    // Built when a template is first instantiated or the returned function runs: the splash shows nothing
    // of the level, and the meshes would cost the first frame a few milliseconds.
    const auto assets = std::make_shared<LazyLevelAssets>();
    auto add = [&templates, &assets](const char* name, void (*build)(const LevelAssets&, GameObject&)) {
        templates.Register(name, [assets, build](GameObject& root) { build(assets->Get(), root); });
    };
    add("Player", BuildPlayer);
    templates.Register("Chunk", [assets, layouts = std::shared_ptr<const IChunkLayouts>(
                                             std::make_shared<ChunkLayouts>(assets))](GameObject& root) {
        BuildChunk(assets->Get(), root, layouts);
    });
    templates.Register("Car", [parts = std::shared_ptr<const ICarParts>(std::make_shared<CarParts>(
                                   assets, templates))](GameObject& root) { BuildCar(root, parts); });
    add("Money", BuildPickUp);
    add("Ramp", BuildRamp);
    add("FinishLine", BuildFinishLine);
    add("Springboard", BuildSpringboard);
    templates.Register("Scooter", [assets, idlePose = std::make_shared<IdlePose>()](GameObject& root) {
        BuildScooter(assets->Get(), root, idlePose);
    });
    add("ScooterFinish", BuildScooterFinish);
    return [assets] { assets->Get(); };
}

PrefabsBase MakeLevelPrefabs() {
    PrefabsBase base;
    for (const char* name :
         {"Player", "Chunk", "Car", "Ramp", "FinishLine", "Springboard", "Scooter", "ScooterFinish"}) {
        // The same string fills both fields, so a name here must match a registered template
        // exactly.
        base.prefabs.push_back({name, name});
    }
    return base;
}

}  // namespace doorzone::content

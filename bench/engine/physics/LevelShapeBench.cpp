#include <engine/physics/BoxCollider.h>
#include <engine/physics/CharacterController.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/Receivers.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

constexpr float kChunkLength = 28.0f;
constexpr int kChunks = 200;
constexpr float kLevelLength = kChunkLength * static_cast<float>(kChunks);

// Counts what reaches it, as the game's views react to their triggers.
class Counter : public core::Behaviour, public physics::ITriggerReceiver {
  public:
    void OnTriggerEnter(physics::Collider&) override { ++enters; }
    void OnTriggerExit(physics::Collider&) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

// Rides along z at a steady speed, falling under gravity; starts over at the end of the road.
class Rider : public core::Behaviour {
  public:
    float speed = 5.0f;
    physics::CharacterController* controller = nullptr;

  protected:
    void Update() override {
        if (transform().position().z > kLevelLength - 10.0f) {
            transform().SetPosition({transform().position().x, 0.0f, 5.0f});
        }
        controller->SimpleMove({0.0f, 0.0f, speed});
    }
};

// Turns about its up axis, as the pick-ups do.
class Spin : public core::Behaviour {
  protected:
    void Update() override { transform().Rotate(glm::vec3(0.0f, 120.0f * core::Time::deltaTime(), 0.0f)); }
};

core::GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger) {
    auto& object = core::GameObject::Create(name);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<physics::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return object;
}

physics::CharacterController& AddRider(const std::string& name, glm::vec3 feet, float speed, float radius,
                                       float height) {
    auto& object = core::GameObject::Create(name);
    object.transform().SetPosition(feet);
    auto& controller = object.AddComponent<physics::CharacterController>();
    controller.SetRadius(radius);
    controller.SetHeight(height);
    controller.SetCenter({0.0f, height * 0.5f, 0.0f});
    object.AddComponent<Counter>();
    auto& rider = object.AddComponent<Rider>();
    rider.speed = speed;
    rider.controller = &controller;
    return controller;
}

// A level-100 sized road: 200 road chunks, four parked cars per chunk with their two door triggers, a
// zebra crossing every third chunk, 100 springboards, 180 spinning pick-ups, 105 scooters riding beside the
// road through the crossings and one fast rider with a trigger box on it.
class LevelShape {
  public:
    LevelShape() {
        for (int c = 0; c < kChunks; ++c) {
            const float z = kChunkLength * static_cast<float>(c);
            Box("Road", {0.0f, -0.5f, z}, {40.0f, 1.0f, kChunkLength}, false);
            for (int k = 0; k < 4; ++k) {
                const float side = k % 2 == 0 ? -1.0f : 1.0f;
                const float carZ = z - 9.0f + 6.0f * static_cast<float>(k);
                Box("DoorRoadLeft", {side * 3.5f - 0.5f, 0.82f, carZ}, {1.05f, 1.0f, 0.3f}, true)
                    .AddComponent<Counter>();
                Box("DoorRoadRight", {side * 3.5f + 0.5f, 0.82f, carZ}, {1.05f, 1.0f, 0.3f}, true)
                    .AddComponent<Counter>();
            }
            if (c % 3 == 1) {
                Box("ZebraCrossing", {0.0f, 1.0f, z - 4.5f}, {12.6f, 2.0f, 3.0f}, true)
                    .AddComponent<Counter>();
            }
            if (c % 2 == 0) {
                Box("Springboard", {c % 4 == 0 ? 1.22f : -1.22f, 0.75f, z + 3.0f}, {1.6f, 1.5f, 1.8f}, true)
                    .AddComponent<Counter>();
            }
        }
        for (int m = 0; m < 180; ++m) {
            auto& money =
                Box("Money", {m % 2 == 0 ? -2.0f : 2.0f, 1.05f, 20.0f + 31.0f * static_cast<float>(m)},
                    {1.0f, 1.8f, 1.0f}, true);
            money.AddComponent<Counter>();
            money.AddComponent<Spin>();
        }
        for (int s = 0; s < 105; ++s) {
            AddRider("Scooter", {s % 2 == 0 ? -5.24f : 5.24f, 0.0f, 56.0f + 52.0f * static_cast<float>(s)},
                     5.0f, 0.35f, 1.9f);
        }
        auto& player = AddRider("Player", {0.0f, 0.0f, 5.0f}, 15.0f, 0.3f, 1.6f);
        auto& bicycle = core::GameObject::Create("Bicycle");
        bicycle.transform().SetParent(&player.transform(), false);
        auto& bicycleBox = bicycle.AddComponent<physics::BoxCollider>();
        bicycleBox.SetSize({0.5f, 1.6f, 1.7f});
        bicycleBox.SetCenter({0.0f, 0.8f, 0.0f});
        bicycleBox.SetTrigger(true);
        for (int i = 0; i < 10; ++i) {
            engine.Step();
        }
    }

    void Frame() { engine.Step(); }

    core::Engine engine;
    physics::PhysicsWorld world{engine};
};

// One frame of that road: the riders' moves, the pick-ups' turns and the physics step.
void BM_Level100ShapeFrame(benchmark::State& state) {
    LevelShape level;
    for (auto _ : state) {
        level.Frame();
    }
    state.counters["colliders"] = static_cast<double>(level.world.colliderCount());
}
BENCHMARK(BM_Level100ShapeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

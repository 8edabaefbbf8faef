/*
 * Times one controller move plus one physics step in a scene of 200 box colliders that stay where
 * they are placed. The benchmark calls the physics world's Step directly with a fixed 1/60 s and
 * never steps the engine, so frame updates are not part of the result.
 */
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CharacterController.h>
#include <engine/physics/PhysicsWorld.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// A level-like scene: 200 static colliders (road chunks, parked cars, pick-up and door triggers) along a
// 500 m road, and one rider controller moving along it at 30 m/s.
void BM_StepWith200StaticCollidersAndOneController(benchmark::State& state) {
    core::Engine engine;
    physics::PhysicsWorld world(engine);
    for (int i = 0; i < 200; ++i) {
        auto& object = core::GameObject::Create("static" + std::to_string(i));
        auto& box = object.AddComponent<physics::BoxCollider>();
        const float z = 2.5f * static_cast<float>(i);
        // Of every four objects one is road, one a car and two are triggers, giving 50, 50 and
        // 100. Road boxes come every 10 m and are 10 m long, so they join without gaps, with their
        // top at y = 0.
        switch (i % 4) {
            case 0:  // road chunk
                object.transform().SetPosition({0.0f, -0.5f, z});
                box.SetSize({8.0f, 1.0f, 10.0f});
                break;
            case 1:  // car
                object.transform().SetPosition({i % 8 == 1 ? -3.0f : 3.0f, 0.75f, z});
                box.SetSize({1.8f, 1.5f, 4.0f});
                break;
            default:  // pick-up or door trigger
                object.transform().SetPosition({i % 8 == 2 ? -2.0f : 2.0f, 1.0f, z});
                box.SetSize({0.5f, 1.0f, 0.5f});
                box.SetTrigger(true);
                break;
        }
    }
    auto& rider = core::GameObject::Create("rider");
    auto& controller = rider.AddComponent<physics::CharacterController>();
    controller.SetCenter({0.0f, 1.0f, 0.0f});
    // One step before the loop keeps the first step with the new colliders out of the timing.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        // The last road box, i = 196, is centred at z = 490 and ends at 495, so the rider goes
        // back to the start while there is still ground below.
        if (rider.transform().position().z > 480.0f) {
            rider.transform().SetPosition({0.0f, 0.0f, 0.0f});
        }
        // Half a metre per 1/60 s step is 30 m/s; the small downward part presses the rider
        // towards the road.
        controller.Move({0.0f, -0.003f, 0.5f});
        world.Step(1.0f / 60.0f);
    }
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(BM_StepWith200StaticCollidersAndOneController)->Unit(benchmark::kMicrosecond);

}  // namespace

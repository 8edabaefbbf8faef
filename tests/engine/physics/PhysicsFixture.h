/*
 * Provides the shared base of the physics tests: an engine with a world, helpers that place solids
 * and controllers, a frame loop, and a component that writes callbacks down as text. A test places
 * objects, attaches a Recorder where it wants to listen, lets Run step the engine, and then
 * compares the recorded strings. Objects are identified there by name, so two objects of one name
 * can't be told apart.
 */
#pragma once

#include <engine/physics/BoxCollider.h>
#include <engine/physics/CharacterController.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/Receivers.h>
#include <engine/physics/Rigidbody.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::physics::testing {

// Records trigger and controller-hit callbacks as "Enter:<other object name>" etc.
class Recorder : public core::Behaviour, public ITriggerReceiver, public IControllerHitReceiver {
  public:
    void OnTriggerEnter(Collider& other) override { Add("Enter", other); }
    void OnTriggerStay(Collider& other) override { Add("Stay", other); }
    void OnTriggerExit(Collider& other) override { Add("Exit", other); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit.gameObject().name());
        lastHit = hit;
    }

    // The events without Stay repetitions: "Enter:a", "Stay:a", "Exit:a" for one visit.
    std::vector<std::string> Collapsed() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            // An event is dropped only when it is a Stay equal to the last one kept. A second
            // Enter in a row therefore remains visible, and Stays of two objects that alternate
            // are all kept.
            if (out.empty() || out.back() != e || e.rfind("Stay", 0) != 0) {
                out.push_back(e);
            }
        }
        return out;
    }

    std::function<void(Collider&)> onEnter;
    std::vector<std::string> events;
    std::vector<std::string> hits;
    ControllerColliderHit lastHit;

  private:
    void Add(const char* what, Collider& other) {
        events.push_back(std::string(what) + ":" + other.gameObject().name());
        // The event is recorded before onEnter runs, so it stays in the list even when the
        // callback throws or switches its collider off.
        if (onEnter && std::string(what) == "Enter") {
            onEnter(other);
        }
    }
};

// A headless engine (1/60 s frames) with a physics world.
class PhysicsTest : public ::testing::Test {
  protected:
    // The world is built from the engine, so the engine has to be declared first; members are also
    // destroyed in reverse order, which ends the world before it.
    core::Engine engine;
    PhysicsWorld world{engine};

    // The size is the full edge length and the angles are in degrees. The collider is added to an
    // active object and shaped afterwards; a test that needs it to join the world complete has to
    // build it itself.
    core::GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false,
                          glm::vec3 euler = glm::vec3(0.0f)) {
        auto& object = core::GameObject::Create(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return object;
    }

    // A 2 m tall, 0.5 m radius controller standing with its feet at `feet`.
    CharacterController& Controller(const std::string& name, glm::vec3 feet) {
        auto& object = core::GameObject::Create(name);
        object.transform().SetPosition(feet);
        auto& controller = object.AddComponent<CharacterController>();
        // Raising the centre by 1 m puts the transform at the feet. Height and radius stay at the
        // component's defaults.
        controller.SetCenter({0.0f, 1.0f, 0.0f});
        return controller;
    }

    // Runs `frames` frames, calling `each` in every frame's Update stage.
    void Run(int frames, const std::function<void()>& each = {}) {
        core::HookId hook = 0;
        if (each) {
            hook = engine.AddFrameHook(core::FrameStage::Update, each);
        }
        for (int i = 0; i < frames; ++i) {
            engine.Step();
        }
        if (each) {
            // The callback usually refers to locals of the calling test, so the hook must not
            // outlive this call.
            engine.RemoveFrameHook(hook);
        }
    }
};

}  // namespace engine::physics::testing

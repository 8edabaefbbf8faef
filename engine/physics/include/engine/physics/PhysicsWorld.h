#pragma once

#include <engine/physics/CharacterController.h>
#include <engine/physics/RaycastHit.h>

#include <engine/core/Engine.h>

#include <glm/vec3.hpp>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine::physics {

class Collider;
class Rigidbody;

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // A frame longer than this is simulated in equal sub-steps no longer than it (at most maxSubsteps).
    float maxSubstep = 1.0f / 60.0f;
    int maxSubsteps = 8;
};

// The Bullet world of an engine. It steps in the engine's Physics stage with the frame's Time::deltaTime():
// colliders and kinematic bodies take their objects' poses, the simulation runs, dynamic bodies write their
// poses back, then trigger enter/stay/exit reach the ITriggerReceiver behaviours of both sides. Nothing is
// stepped while the frame time is zero.
//
// One world is current at a time (the newest alive); colliders and bodies join it when they become active
// and enabled, and it adopts those already active when it is created. Destroy it before its engine.
// Main thread only.
class PhysicsWorld {
  public:
    static constexpr int kHookOrder = 0;

    explicit PhysicsWorld(core::Engine& engine, PhysicsSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world colliders join, or null.
    static PhysicsWorld* Current();

    // One step of `deltaTime` seconds (what the Physics stage runs); ignored when not positive.
    void Step(float deltaTime);
    // Brings every collider and kinematic body to its object's current pose (queries do this themselves;
    // controller moves see other colliders where the last step or sync left them).
    void SyncTransforms();

    const glm::vec3& gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Colliders on layers a and b (0..31) never touch, trigger or block each other, nor controllers.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // The nearest collider hit by the ray within maxDistance, on a layer in layerMask. A zero direction
    // hits nothing.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      unsigned layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every collider hit by the ray, nearest first (one hit per collider).
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       unsigned layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The nearest collider a sphere of `radius` meets when swept from origin along direction. Colliders the
    // sphere already overlaps at the origin are not reported.
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance = 1000.0f, unsigned layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Colliders touching or inside the sphere, in no particular order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         unsigned layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // Colliders and bodies in the world.
    std::size_t colliderCount() const;
    std::size_t rigidbodyCount() const;

    struct Impl;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ShapeChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void SettingsChanged(Rigidbody& body);
    CollisionFlags Move(CharacterController& controller, const glm::vec3& motion);

    core::Engine& engine_;
    core::HookId hook_;
    std::unique_ptr<Impl> impl_;
    PhysicsWorld* previous_;
};

}  // namespace engine::physics

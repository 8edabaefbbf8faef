/*
 * Forwards queries to whichever world is current at the moment of the call, so behaviours need not
 * hold a reference to one. The world is looked up afresh each time and not cached, because the
 * current world can change or vanish between calls.
 */
#pragma once

#include <engine/physics/PhysicsWorld.h>

namespace engine::physics {

// Static access to the current PhysicsWorld's queries, for behaviours. Without a world nothing is hit.
class Physics {
  public:
    Physics() = delete;

    // All arguments are passed on explicitly, so the defaults written here apply, not those of
    // PhysicsWorld; keep the two sets equal.
    static std::optional<RaycastHit> Raycast(
        const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(), unsigned layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) {
        auto* world = PhysicsWorld::Current();
        return world ? world->Raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
    }
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(), unsigned layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) {
        auto* world = PhysicsWorld::Current();
        // The empty vector is spelled with its type because a bare {} is not allowed as an operand
        // of the conditional operator.
        return world ? world->RaycastAll(origin, direction, maxDistance, layerMask, triggers)
                     : std::vector<RaycastHit>{};
    }
    // Unlike the ray queries, the default reach is finite: 1000 units.
    static std::optional<RaycastHit> SphereCast(
        const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance = 1000.0f,
        unsigned layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) {
        auto* world = PhysicsWorld::Current();
        return world ? world->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers)
                     : std::nullopt;
    }
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, unsigned layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) {
        auto* world = PhysicsWorld::Current();
        return world ? world->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
    }
    static glm::vec3 gravity() {
        auto* world = PhysicsWorld::Current();
        // Same value as the PhysicsSettings default, so callers get a usable fall acceleration
        // before a world exists.
        return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
    }
};

}  // namespace engine::physics

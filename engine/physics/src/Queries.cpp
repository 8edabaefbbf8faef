/*
 * Answers ray casts, sphere sweeps and sphere overlap tests against the Bullet world, and
 * translates Bullet's results into engine colliders and hits. Each public query calls
 * SyncTransforms before it touches the world, then runs one Bullet test with a callback object
 * living on the stack. Bullet asks the callback's needsCollision about a candidate first, which
 * defers to one shared layer and trigger filter, and then reports contacts to addSingleResult. The
 * callback gathers results in its own members, and the query reads them once the Bullet call
 * returns.
 */
#include "WorldImpl.h"

#include <engine/core/GameObject.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Rays longer than this are clipped: Bullet needs a finite segment.
constexpr float kMaxRayLength = 1.0e5f;

// Shared filter for the three callbacks. An object passes when its layer bit is set in the mask,
// it is not an ignored trigger, and its user index carries one of the two tags accepted at the
// end.
bool Wanted(const PhysicsWorld::Impl& impl, const btCollisionObject* object, unsigned mask,
            QueryTriggerInteraction triggers) {
    const int layer = impl.LayerOf(object);
    // The & 31 keeps the shift within the width of a 32-bit mask, since a larger shift is
    // undefined. With mask 8, layer 3 gives (8 >> 3) & 1 = 1 and passes, while layer 2 gives 2 & 1
    // = 0 and is rejected.
    if (((mask >> (layer & 31)) & 1u) == 0) {
        return false;
    }
    if (triggers == QueryTriggerInteraction::Ignore) {
        // The binding may be null, in which case the trigger test is skipped and the tag check
        // below decides.
        const detail::Binding* binding = impl.BindingOf(object);
        if (binding != nullptr && binding->collider->isTrigger()) {
            return false;
        }
    }
    return object->getUserIndex() == detail::kTagBinding || object->getUserIndex() == detail::kTagBody;
}

// Collects ray hits in one of two modes. With all set it keeps one hit per collider, otherwise
// hits holds at most the single nearest one.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld::Impl& owner, unsigned layerMask, QueryTriggerInteraction t,
                bool collectAll, const btVector3& rayFrom, const btVector3& rayTo)
        : impl(owner), mask(layerMask), triggers(t), all(collectAll), from(rayFrom), to(rayTo) {
        m_collisionFilterGroup = detail::kAllGroups;
        m_collisionFilterMask = detail::kAllGroups;
    }

    // Overriding this replaces Bullet's own group and mask test, so Wanted alone decides which
    // objects are tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(impl, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Without shape info there is no sub-shape index, and -1 is passed on to ColliderOf.
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = impl.ColliderOf(r.m_collisionObject, child);
        if (collider == nullptr) {
            return m_closestHitFraction;
        }
        // The normal may arrive in the object's local space. Only the rotation is applied, because
        // a direction must not be translated.
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = collider;
        hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
        hit.normal = glm::normalize(ToGlm(normal));
        hit.distance = static_cast<float>(r.m_hitFraction * (to - from).length());
        if (all) {
            // A collider can be reported more than once, for instance by several triangles of a
            // mesh, so only its nearest hit is kept.
            auto same = std::find_if(hits.begin(), hits.end(),
                                     [collider](const RaycastHit& h) { return h.collider == collider; });
            if (same == hits.end()) {
                hits.push_back(hit);
            } else if (hit.distance < same->distance) {
                *same = hit;
            }
            m_collisionObject = r.m_collisionObject;
            // The closest fraction is deliberately left unchanged here. Lowering it would shorten
            // the ray and make Bullet drop colliders further along.
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            // Lowering the fraction lets Bullet skip anything beyond this hit.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hits.assign(1, hit);
        }
        return m_closestHitFraction;
    }

    const PhysicsWorld::Impl& impl;
    unsigned mask;
    QueryTriggerInteraction triggers;
    bool all;
    btVector3 from, to;
    std::vector<RaycastHit> hits;
};

// Keeps only the nearest hit of a sweep. It leaves the distance unset, because SphereCast derives
// that from the final fraction.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorld::Impl& owner, unsigned layerMask, QueryTriggerInteraction t)
        : impl(owner), mask(layerMask), triggers(t) {
        m_collisionFilterGroup = detail::kAllGroups;
        m_collisionFilterMask = detail::kAllGroups;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(impl, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The sphere already overlaps this one where it starts.
        if (r.m_hitFraction <= 0.0f) {
            return m_closestHitFraction;
        }
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = impl.ColliderOf(r.m_hitCollisionObject, child);
        // A tie keeps the hit that was reported first.
        if (collider == nullptr || r.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        hit.collider = collider;
        // Despite its name, Bullet delivers this point in world space, so it needs no transform.
        hit.point = ToGlm(r.m_hitPointLocal);
        hit.normal = ToGlm(normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        return m_closestHitFraction;
    }

    const PhysicsWorld::Impl& impl;
    unsigned mask;
    QueryTriggerInteraction triggers;
    RaycastHit hit;
};

// Gathers each collider touching the probe once. The probe pointer must be set before the test
// runs, as it tells the two sides of a contact apart.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsWorld::Impl& owner, unsigned layerMask, QueryTriggerInteraction t)
        : impl(owner), mask(layerMask), triggers(t) {
        m_collisionFilterGroup = detail::kAllGroups;
        m_collisionFilterMask = detail::kAllGroups;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(impl, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the shapes. Zero or less means touching or
        // penetrating, which counts as overlap.
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        // Bullet may pass the probe as either side of the pair, so the collider is looked up on
        // the other side with that side's index.
        const bool probeIsFirst = w0->getCollisionObject() == probe;
        Collider* collider = probeIsFirst ? impl.ColliderOf(w1->getCollisionObject(), index1)
                                          : impl.ColliderOf(w0->getCollisionObject(), index0);
        // One pair can produce several contact points, hence the duplicate check.
        if (collider != nullptr && std::find(found.begin(), found.end(), collider) == found.end()) {
            found.push_back(collider);
        }
        return 0.0f;
    }

    const PhysicsWorld::Impl& impl;
    unsigned mask;
    QueryTriggerInteraction triggers;
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*> found;
};

std::vector<RaycastHit> CastRay(PhysicsWorld::Impl& impl, const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, unsigned mask, QueryTriggerInteraction triggers,
                                bool all) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) {
        return {};
    }
    const float distance = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin);
    // Dividing by the length makes maxDistance a world distance whatever the direction's scale.
    // Direction (0, 0, 2) with maxDistance 10 ends 10 units away, and a hit at fraction 0.25 then
    // reports distance 2.5.
    const btVector3 to = ToBt(origin + direction / length * distance);
    RayCallback callback(impl, mask, triggers, all, from, to);
    impl.world->rayTest(from, to, callback);
    // Bullet reports hits in no particular order, so they are sorted nearest first.
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return callback.hits;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, unsigned layerMask,
                                                QueryTriggerInteraction triggers) {
    SyncTransforms();
    auto hits = CastRay(*impl_, origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, unsigned layerMask,
                                                 QueryTriggerInteraction triggers) {
    SyncTransforms();
    return CastRay(*impl_, origin, direction, maxDistance, layerMask, triggers, true);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   unsigned layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    // Invalid input returns before the transforms are synced, and NaN fails these tests too.
    if (!(length > 0.0f) || !(radius > 0.0f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    SyncTransforms();
    const float distance = std::min(maxDistance, kMaxRayLength);
    const glm::vec3 dir = direction / length;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * distance));
    SweepCallback callback(*impl_, layerMask, triggers);
    impl_->world->convexSweepTest(&sphere, from, to, callback);
    // A null collider means that no hit was accepted.
    if (callback.hit.collider == nullptr) {
        return std::nullopt;
    }
    RaycastHit hit = callback.hit;
    // This is how far the sphere's centre travels before contact, not the distance to the hit
    // point. Fraction 0.5 of a 20 unit sweep gives 10.
    hit.distance = static_cast<float>(callback.m_closestHitFraction) * distance;
    // Makes the normal face against the sweep. With dir (0, 0, 1) and normal (0, 0, 1) the dot
    // product is 1, so the normal becomes (0, 0, -1).
    if (glm::dot(hit.normal, dir) > 0.0f) {
        hit.normal = -hit.normal;
    }
    hit.normal = glm::normalize(hit.normal);
    return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!(radius > 0.0f)) {
        return {};
    }
    SyncTransforms();
    btSphereShape sphere(radius);
    // The probe is never added to the world, so it and its shape only need to outlive the
    // contactTest call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(*impl_, layerMask, triggers);
    callback.probe = &probe;
    impl_->world->contactTest(&probe, callback);
    return callback.found;
}

// Needs a non-null collider, which the hits returned by the queries above have.
core::Transform& RaycastHit::transform() const {
    return collider->transform();
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider->attachedRigidbody();
}

}  // namespace engine::physics

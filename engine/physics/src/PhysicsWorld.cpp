#include "TreeWalk.h"
#include "WorldImpl.h"

#include <engine/physics/CharacterController.h>
#include <engine/physics/Receivers.h>

#include <engine/core/BehaviourCast.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <span>
#include <utility>

namespace engine::physics {
namespace {

// The world that Current() returns. Each world keeps the one it displaced in previous_ and puts it
// back if it is still the current one when destroyed.
PhysicsWorld* g_current = nullptr;

// Contacts closer than this count as touching.
constexpr btScalar kTouchDistance = 1e-4f;
// Statics a controller's region cache holds room for from the start.
constexpr std::size_t kRegionCacheReserve = 64;
// Trigger pairs a step's lists hold room for from the start.
constexpr std::size_t kTouchListReserve = 64;
// Stretch of a moving collider's broadphase bounds, in half sizes along each axis it moves.
constexpr btScalar kVelocityPrediction = 1.0f;

// Decides whether the broadphase may keep a pair at all. A pair turned down here gets no
// narrowphase test and no manifold, so it can produce neither contacts nor trigger events.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld::Impl& owner) : impl(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both proxies must accept each other. Statics carry a mask of the moving group alone,
        // which this test uses before any binding is looked up.
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Contacts are only used by dynamic bodies and by triggers: a controller resting on the road or a
        // kinematic box beside a parked car would only cost a narrowphase test per step.
        return (UsesContacts(a) || UsesContacts(b)) && impl.MayTouch(a, b);
    }
    bool UsesContacts(const btCollisionObject* object) const {
        if (!object->isStaticOrKinematicObject()) {
            return true;
        }
        // A rigid body has no collider binding, so a kinematic one ends up false here. It still
        // pairs with a trigger or a dynamic body, because one side that uses contacts is enough.
        const detail::Binding* binding = impl.BindingOf(object);
        return binding != nullptr && binding->collider->isTrigger();
    }
    const PhysicsWorld::Impl& impl;
};

// Finds its world from the near callback.
struct TriggerAwareDispatcher : btCollisionDispatcher {
    TriggerAwareDispatcher(btCollisionConfiguration* configuration, PhysicsWorld::Impl& owner)
        : btCollisionDispatcher(configuration), impl(owner) {}
    PhysicsWorld::Impl& impl;
};

// Compares with a tolerance relative to b, but no smaller than 1e-5: a scale of 100 may differ by
// 0.001, a scale of 0.5 by 0.00001. Scales taken from a rotating matrix vary by rounding, and an
// exact comparison would rebuild the shape on such noise.
bool SameScale(const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > 1e-5f * std::max(1.0f, std::abs(b[i]))) {
            return false;
        }
    }
    return true;
}

// The broadphase handle is the test, not the index in Bullet's object list, because static
// colliders have a proxy without being in that list.
bool InWorld(const btCollisionObject& object) {
    return object.getBroadphaseHandle() != nullptr;
}

// Bullet gives every active object in its list new bounds before each broadphase pass. An object whose
// bounds were brought to its pose since the last pass (a controller that moved this frame) would get the same
// bounds again, which changes nothing in the broadphase but the place of its proxy in a list it already is
// in.
class StepWorld : public btDiscreteDynamicsWorld {
  public:
    StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* configuration, const PhysicsWorld::Impl& owner)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), impl_(owner) {}

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            // Only collider bindings carry the flag; rigid bodies have no Binding and go on to the
            // normal update below.
            if (detail::Binding* binding = impl_.BindingOf(object);
                binding != nullptr && binding->boundsFresh) {
                // The flag is good for one pass. If it stayed set, later movement by other paths
                // would leave the bounds behind.
                binding->boundsFresh = false;
                continue;
            }
            // The constructor turns the force flag off, so sleeping objects keep the bounds they
            // have.
            if (m_forceUpdateAllAabbs || object->isActive()) {
                updateSingleAabb(object);
            }
        }
    }

  private:
    const PhysicsWorld::Impl& impl_;
};

// Bounds padded by the contact threshold, as Bullet's bounds updates pad them.
void PadForContacts(btVector3& low, btVector3& high) {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    low -= threshold;
    high += threshold;
}

// Bullet's stage lists of proxies (btDbvtBroadphase's own list helpers are not in its headers).
void Unlink(btDbvtProxy& proxy, btDbvtProxy*& list) {
    // Without a predecessor the proxy is the head, so the list itself must move on. `list`
    // therefore has to be the stage list the proxy is in now, or the wrong head would be
    // overwritten.
    if (proxy.links[0] != nullptr) {
        proxy.links[0]->links[1] = proxy.links[1];
    } else {
        list = proxy.links[1];
    }
    if (proxy.links[1] != nullptr) {
        proxy.links[1]->links[0] = proxy.links[0];
    }
}

// Overwrites both links without looking at them, so a proxy that is still in a list must go
// through Unlink first.
void LinkFirst(btDbvtProxy& proxy, btDbvtProxy*& list) {
    proxy.links[0] = nullptr;
    proxy.links[1] = list;
    if (list != nullptr) {
        list->links[0] = &proxy;
    }
    list = &proxy;
}

// Whether a capsule's centre lies inside a box's core (the box less its margin) with room to spare: its core
// segment then meets the box's core, so GJK between them finds no distance. A rider or scooter riding
// through a trigger is tested every step while they overlap, and this spares most of those GJK runs.
bool CoresOverlap(const btCollisionObject& capsule, const btCollisionObject& box) {
    constexpr btScalar kInside = 1e-3f;
    if (capsule.getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE ||
        box.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        return false;
    }
    const btTransform& pose = box.getWorldTransform();
    const btVector3 local = (capsule.getWorldTransform().getOrigin() - pose.getOrigin()) * pose.getBasis();
    const btVector3& half =
        static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithoutMargin();
    for (int axis = 0; axis < 3; ++axis) {
        if (!(std::abs(local[axis]) < half[axis] - kInside)) {
            return false;
        }
    }
    return true;
}

// Notes the pairs `leaf` makes with the leaves of both trees, tree `first` first: Bullet's insertion walks
// the moving tree first (0), its bounds update the fixed tree (1). The order decides the pairs' order.
void NotePairs(btDbvtBroadphase& bp, const btDbvtNode* leaf, int first,
               std::vector<const btDbvtNode*>& pending) {
    auto note = [&bp, leaf](const btDbvtNode* other) {
        // The leaf is already in one of the two trees and its volume overlaps itself, so the walk
        // finds it too. For the others, the pair cache applies PairFilter and returns the existing
        // entry when the pair is already known.
        if (other != leaf) {
            bp.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(other->data),
                                               static_cast<btDbvtProxy*>(leaf->data));
            ++bp.m_newpairs;
        }
    };
    detail::ForEachLeaf(bp.m_sets[first], leaf->volume, pending, note);
    detail::ForEachLeaf(bp.m_sets[1 - first], leaf->volume, pending, note);
}

}  // namespace

void detail::TransformWatch::TransformChanged(core::Transform&) {
    // The flag keeps a watch in the queue once, however often its transform changes between two
    // syncs. Only a pointer is stored here; the matrix is read when SyncColliders runs.
    if (!queued) {
        queued = true;
        impl->movedWatches.push_back(this);
    }
}

void detail::TransformWatch::TransformDeleted(core::Transform&) {
    // Unwatch and the world's destructor test this pointer before detaching, so neither calls into
    // a transform that is gone.
    transform = nullptr;
}

// Splits a matrix into position, rotation and scale by taking the length of each basis column as
// the scale of that axis. A column (0, 2, 0) gives scale 2 and leaves (0, 1, 0) for the rotation.
// Lengths carry no sign, so the scale is not negative.
Pose Decompose(const glm::mat4& m) {
    Pose pose;
    pose.position = glm::vec3(m[3]);
    glm::mat3 basis(m);
    for (int i = 0; i < 3; ++i) {
        const float length = glm::length(basis[i]);
        pose.scale[i] = length;
        // A collapsed axis stays as it is; dividing by its length would put NaN or infinity into
        // the rotation.
        if (length > 1e-12f) {
            basis[i] /= length;
        }
    }
    pose.rotation = glm::normalize(glm::quat_cast(basis));
    return pose;
}

// ---- Impl ----

void PhysicsWorld::Impl::RoomForController() {
    // Each controller may stand in a trigger or two (a crossing, a door): the pair lists grow with the
    // controllers as they are made, at spawn, instead of in the frame a crowd of them first touches more.
    ++controllers;
    const std::size_t room = kTouchListReserve + 2 * controllers;
    if (room <= touching.capacity()) {
        return;
    }
    const std::size_t next = std::max(room, 2 * touching.capacity());
    for (detail::TouchList* list : {&swept, &touching, &enters, &stays, &exits, &sortScratch}) {
        list->reserve(next);
    }
    touchingTriggers.reserve(next);
    active.Reserve(next);
}

PhysicsWorld::Impl::Impl(const PhysicsSettings& s) : settings(s) {
    // The step's trigger lists start with room for a busy street, so that the first contacts of a ride do
    // not grow them.
    for (detail::TouchList* list : {&swept, &touching, &enters, &stays, &exits, &sortScratch}) {
        list->reserve(kTouchListReserve);
    }
    touchingTriggers.reserve(kTouchListReserve);
    leftBehind.reserve(kTouchListReserve);
    pairWalk.reserve(kTouchListReserve);
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<TriggerAwareDispatcher>(configuration.get(), *this);
    dispatcher->setNearCallback(&Impl::NearCallback);
    broadphase = std::make_unique<btDbvtBroadphase>();
    // Moving colliders get broadphase bounds stretched ahead of their motion, so that a rider or a turning
    // pick-up re-enters the tree (and is collided against it) every few frames rather than every frame.
    broadphase->setVelocityPrediction(kVelocityPrediction);
    // The fixed tree is rebuilt whole when it grows (RebalanceTrees); Bullet's own pass over a percent of
    // its leaves every step after a change would only repeat that.
    broadphase->m_fupdates = 0;
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<StepWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get(),
                                        *this);
    world->setGravity(ToBt(settings.gravity));
    // Static colliders refresh their bounds themselves when they move.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<PairFilter>(*this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    layerMasks.fill(~0u);
}

// Objects leave the world while the world, the broadphase and their shapes still exist, since
// removal reaches into the pair cache and the dispatcher.
PhysicsWorld::Impl::~Impl() {
    for (auto& [id, body] : bodies) {
        if (InWorld(*body->body)) {
            world->removeRigidBody(body->body.get());
        }
    }
    for (auto& [id, binding] : bindings) {
        RemoveOwnObject(*binding);
    }
}

// The user index says what type the user pointer has, so the cast is valid only after this check.
// Rigid bodies carry the other tag and give null, which callers use to tell the two apart.
detail::Binding* PhysicsWorld::Impl::BindingOf(const btCollisionObject* object) const {
    if (object == nullptr || object->getUserIndex() != detail::kTagBinding) {
        return nullptr;
    }
    return static_cast<detail::Binding*>(object->getUserPointer());
}

// Finds the collider behind a contact. For a rigid body the child index selects the part, which
// works because RebuildCompound adds the children in the order of `parts`. A negative or too large
// index falls back to the first part, and a body without parts gives null.
Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object == nullptr) {
        return nullptr;
    }
    if (object->getUserIndex() == detail::kTagBinding) {
        return static_cast<detail::Binding*>(object->getUserPointer())->collider;
    }
    if (object->getUserIndex() == detail::kTagBody) {
        const auto* body = static_cast<const detail::BodyBinding*>(object->getUserPointer());
        if (body->parts.empty()) {
            return nullptr;
        }
        if (childIndex >= 0 && childIndex < static_cast<int>(body->parts.size())) {
            return body->parts[static_cast<std::size_t>(childIndex)]->collider;
        }
        return body->parts.front()->collider;
    }
    return nullptr;
}

int PhysicsWorld::Impl::LayerOf(const btCollisionObject* object) const {
    if (object->getUserIndex() == detail::kTagBinding) {
        return static_cast<const detail::Binding*>(object->getUserPointer())->collider->gameObject().layer();
    }
    // A body is one collision object and so has one layer, that of its own game object; the layers
    // of its parts are not consulted.
    if (object->getUserIndex() == detail::kTagBody) {
        return static_cast<const detail::BodyBinding*>(object->getUserPointer())
            ->rigidbody->gameObject()
            .layer();
    }
    return 0;
}

// Two objects with the same nonzero owner belong together. A follower stores the instance id of
// its rigid body, which is the id returned for the body itself; 0 means no owner.
std::int32_t PhysicsWorld::Impl::OwnerOf(const btCollisionObject* object) const {
    if (object->getUserIndex() == detail::kTagBinding) {
        return static_cast<const detail::Binding*>(object->getUserPointer())->owner;
    }
    if (object->getUserIndex() == detail::kTagBody) {
        return static_cast<const detail::BodyBinding*>(object->getUserPointer())->id;
    }
    return 0;
}

// Checks the layer matrix in one direction only, since IgnoreLayerCollision writes both. With body
// id 42, a trigger that follows it also has owner 42 and the two are kept apart, while two objects
// with owner 0 count as unrelated.
bool PhysicsWorld::Impl::MayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
    if (!LayerAllowed(LayerOf(a), LayerOf(b))) {
        return false;
    }
    const auto ownerA = OwnerOf(a);
    return ownerA == 0 || ownerA != OwnerOf(b);
}

bool PhysicsWorld::Impl::IsRegistered(const Collider* collider) const {
    // The id must be in this world's map as well, because a binding pointer alone does not say
    // which world it belongs to.
    return collider != nullptr && collider->binding_ != nullptr && bindings.contains(collider->binding_->id);
}

// Bullet marks a proxy that lives in the fixed tree with a stage equal to STAGECOUNT, one past the
// real stages. An object without a proxy is in neither tree.
bool PhysicsWorld::Impl::InFixedTree(const btCollisionObject& object) const {
    const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
    return proxy != nullptr && proxy->stage == btDbvtBroadphase::STAGECOUNT;
}

void PhysicsWorld::Impl::UpdateBounds(btCollisionObject& object) {
    PlaceNewStatics();
    if (InFixedTree(object)) {
        ++fixedEpoch;
    }
    detail::Binding* binding = BindingOf(&object);
    if (binding == nullptr) {
        // A rigid body's bounds span its swept motion: Bullet's path.
        world->updateSingleAabb(&object);
        return;
    }
    binding->boundsFresh = true;
    // What updateSingleAabb gives a collision object, without its calls through the library.
    btVector3 low;
    btVector3 high;
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto& box = static_cast<const btBoxShape&>(shape);
        btTransformAabb(box.getHalfExtentsWithoutMargin(), box.getMargin(), object.getWorldTransform(), low,
                        high);
    } else if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        // Bullet's own inline bounds of a capsule, called without the virtual call.
        static_cast<const btCapsuleShape&>(shape).btCapsuleShape::getAabb(object.getWorldTransform(), low,
                                                                          high);
    } else {
        shape.getAabb(object.getWorldTransform(), low, high);
    }
    PadForContacts(low, high);
    if (!object.isStaticObject() && !((high - low).length2() < btScalar(1e12))) {
        // Bullet takes such an object out of the simulation, with a warning.
        world->updateSingleAabb(&object);
        return;
    }
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    const btDbvtVolume volume = btDbvtVolume::FromMM(low, high);
    // Bullet's setAabb, with the pair search of a moved leaf walking the trees without a virtual call per
    // node.
    btDbvtBroadphase& bp = *broadphase;
    bool moved = true;
    if (proxy->stage == btDbvtBroadphase::STAGECOUNT) {
        bp.m_sets[1].remove(proxy->leaf);
        proxy->leaf = bp.m_sets[0].insert(volume, proxy);
    } else {
        ++bp.m_updates_call;
        btDbvtVolume reach = volume;
        if (Intersect(proxy->leaf->volume, volume)) {
            // Stretched ahead of the motion; bounds still within the leaf change nothing in the tree.
            const btVector3 delta = low - proxy->m_aabbMin;
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * bp.m_prediction);
            for (int axis = 0; axis < 3; ++axis) {
                if (delta[axis] < 0) {
                    velocity[axis] = -velocity[axis];
                }
            }
            moved = !proxy->leaf->volume.Contain(reach) &&
                    bp.m_sets[0].update(proxy->leaf, reach, velocity, gDbvtMargin);
        } else {
            bp.m_sets[0].update(proxy->leaf, reach);
        }
        if (moved) {
            ++bp.m_updates_done;
        }
    }
    Unlink(*proxy, bp.m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = low;
    proxy->m_aabbMax = high;
    proxy->stage = bp.m_stageCurrent;
    LinkFirst(*proxy, bp.m_stageRoots[bp.m_stageCurrent]);
    if (moved) {
        bp.m_needcleanup = true;
        if (!bp.m_deferedcollide) {
            NotePairs(bp, proxy->leaf, 1, pairWalk);
        }
    }
}

// Brings a collider's own object to its transform. The checks go from cheap to costly: version
// number, then matrix, then scale, and only a changed scale builds a new shape.
void PhysicsWorld::Impl::SyncBinding(detail::Binding& binding) {
    // A part has no object of its own; its shape sits in the body's compound and moves with the
    // body.
    if (binding.kind == detail::BindingKind::BodyPart) {
        return;
    }
    Collider& collider = *binding.collider;
    const core::Transform& transform = collider.transform();
    const std::uint64_t version = transform.version();
    // The missing shape is tested as well, because the first call has to build one whatever the
    // version says.
    if (binding.shape && version == binding.synced.version) {
        return;
    }
    binding.synced.version = version;
    const glm::mat4& m = transform.localToWorldMatrix();
    // The version can rise without the matrix changing, for instance when a value is set to what
    // it was. The new version is already stored, so the next call stops at the cheaper test.
    if (binding.shape && m == binding.synced.matrix) {
        return;
    }
    binding.synced.matrix = m;
    const Pose pose = Decompose(m);
    if (!binding.shape || !SameScale(pose.scale, binding.scale)) {
        auto shape = collider.CreateShape(pose.scale);
        if (binding.object) {
            // The object is pointed to the new shape before the old one is freed by the assignment
            // below; the other way round it would hold a dangling pointer in between.
            binding.object->setCollisionShape(shape.get());
            if (InWorld(*binding.object)) {
                // Collision algorithms and manifolds cached for the pairs were made for the old
                // shape, so they are dropped and built again at the next narrowphase.
                broadphase->getOverlappingPairCache()->cleanProxyFromPairs(
                    binding.object->getBroadphaseHandle(), dispatcher.get());
            }
        }
        binding.shape = std::move(shape);
        binding.scale = pose.scale;
    }
    if (!binding.object) {
        return;
    }
    // The centre is an offset in local space and passes through the full matrix, scale included.
    // With centre (0, 1, 0), scale 2, no rotation and position (5, 0, 0) the object lands at (5,
    // 2, 0).
    const glm::vec3 center = glm::vec3(m * glm::vec4(collider.center(), 1.0f));
    // A controller takes the identity rotation and so stays upright however its transform is
    // turned.
    const glm::quat rotation =
        binding.kind == detail::BindingKind::Controller ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : pose.rotation;
    binding.object->setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
    // During AddOwnObject the object has no proxy yet; then only the pose is set and the bounds
    // follow when it is inserted.
    if (InWorld(*binding.object)) {
        UpdateBounds(*binding.object);
    }
}

// Applies a transform that was changed from outside. Step records the pose it writes back in
// `synced`, so the simulation's own movement stops at the checks here and is not taken for a
// teleport.
void PhysicsWorld::Impl::SyncBody(detail::BodyBinding& body) {
    const core::Transform& bodyTransform = body.rigidbody->transform();
    const std::uint64_t version = bodyTransform.version();
    if (version == body.synced.version) {
        return;
    }
    body.synced.version = version;
    const glm::mat4& m = bodyTransform.localToWorldMatrix();
    if (m == body.synced.matrix) {
        return;
    }
    body.synced.matrix = m;
    const Pose pose = Decompose(m);
    const btTransform transform(ToBt(pose.rotation), ToBt(pose.position));
    body.body->setWorldTransform(transform);
    // A kinematic body keeps its old interpolation pose, because Bullet derives its velocity from
    // the difference between the two poses.
    if (!body.rigidbody->isKinematic()) {
        // Moved by code: a teleport, so no swept motion between the poses.
        body.body->setInterpolationWorldTransform(transform);
        // Without this a sleeping body that was moved, say off its support, would hang where it
        // was put.
        body.body->activate(true);
    }
    if (InWorld(*body.body)) {
        UpdateBounds(*body.body);
    }
}

// Syncs colliders in one of two ways: all of them after the set of colliders or bodies changed,
// otherwise only those whose transforms reported a change. Body parts are left out of both, since
// SyncBody and RebuildCompound cover them.
void PhysicsWorld::Impl::SyncColliders() {
    if (syncOrderStale) {
        syncOrderStale = false;
        for (detail::TransformWatch* watch : movedWatches) {
            // The flags must be reset together with the list. A watch that stayed marked as queued
            // would not enter the list again, and its colliders would stop following.
            watch->queued = false;
        }
        movedWatches.clear();
        syncSequence.clear();
        for (auto& [id, binding] : bindings) {
            if (binding->kind != detail::BindingKind::BodyPart) {
                // The position in the sequence doubles as the collider's bit number in syncMarks,
                // so both are rebuilt together.
                binding->syncOrder = static_cast<std::uint32_t>(syncSequence.size());
                syncSequence.push_back(binding.get());
                binding->seen = binding->collider->transform().version();
                SyncBinding(*binding);
            }
        }
        // Rounds up to whole 64-bit words: 64 colliders need 1 word, 130 need 3, none need 0.
        syncMarks.assign((syncSequence.size() + 63) / 64, 0);
        return;
    }
    // A transform's version changes only with a change its watch hears of, so the others need no look.
    auto mark = [this](const detail::Binding& binding) {
        if (binding.kind != detail::BindingKind::BodyPart) {
            // Collider 70 is bit 6 of word 1. Marking twice has no further effect, so a collider
            // reached by two routes is synced once.
            syncMarks[binding.syncOrder / 64] |= std::uint64_t{1} << (binding.syncOrder % 64);
        }
    };
    for (detail::TransformWatch* watch : movedWatches) {
        watch->queued = false;
        for (const detail::Binding* binding : watch->bindings) {
            mark(*binding);
        }
    }
    movedWatches.clear();
    for (const detail::Binding* binding : unwatched) {
        mark(*binding);
    }
    // In sync order: the order of the bounds updates decides the order of the pairs they find.
    for (std::size_t word = 0; word < syncMarks.size(); ++word) {
        // Takes the word and clears it in one go, then visits its set bits from the lowest up. For
        // 10100 in binary, countr_zero gives 2, `bits & (bits - 1)` leaves 10000, and the next
        // round gives 4.
        for (std::uint64_t bits = std::exchange(syncMarks[word], 0); bits != 0; bits &= bits - 1) {
            detail::Binding& binding =
                *syncSequence[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            const std::uint64_t version = binding.collider->transform().version();
            // Colliders without a watch are marked on every pass, so this comparison is what keeps
            // the ones that stood still from being synced.
            if (version != binding.seen) {
                binding.seen = version;
                SyncBinding(binding);
            }
        }
    }
}

void PhysicsWorld::Impl::Watch(detail::Binding& binding) {
    core::Transform& transform = binding.collider->transform();
    auto found = watches.find(&transform);
    if (found == watches.end()) {
        if (transform.mirrorWatcher() != nullptr) {
            // Another world's: this collider is looked at every step instead.
            unwatched.push_back(&binding);
            return;
        }
        auto watch = core::MakePooled<detail::TransformWatch>();
        watch->impl = this;
        watch->transform = &transform;
        transform.SetMirrorWatcher(watch.get());
        found = watches.emplace(&transform, std::move(watch)).first;
    }
    found->second->bindings.push_back(&binding);
    binding.watch = found->second.get();
}

void PhysicsWorld::Impl::Unwatch(detail::Binding& binding) {
    detail::TransformWatch* watch = binding.watch;
    if (watch == nullptr) {
        std::erase(unwatched, &binding);
        return;
    }
    binding.watch = nullptr;
    std::erase(watch->bindings, &binding);
    if (!watch->bindings.empty()) {
        return;
    }
    // The watch is destroyed below, so a pointer left in the queue would dangle at the next sync.
    if (watch->queued) {
        std::erase(movedWatches, watch);
    }
    // Null once the transform has reported its deletion; then there is no slot to clear.
    if (watch->transform != nullptr) {
        watch->transform->SetMirrorWatcher(nullptr);
    }
    watches.erase(&binding.collider->transform());
}

void PhysicsWorld::Impl::RebuildCompound(detail::BodyBinding& body) {
    PlaceNewStatics();
    const bool wasInWorld = InWorld(*body.body);
    if (wasInWorld) {
        ++fixedEpoch;
        world->removeRigidBody(body.body.get());
    }
    std::sort(body.parts.begin(), body.parts.end(),
              [](const detail::Binding* a, const detail::Binding* b) { return a->id < b->id; });
    auto compound = std::make_unique<btCompoundShape>();
    const Pose bodyPose = Decompose(body.rigidbody->transform().localToWorldMatrix());
    const glm::quat toBody = glm::inverse(bodyPose.rotation);
    for (detail::Binding* part : body.parts) {
        const glm::mat4& m = part->collider->transform().localToWorldMatrix();
        const Pose pose = Decompose(m);
        part->shape = part->collider->CreateShape(pose.scale);
        part->scale = pose.scale;
        const glm::vec3 center = glm::vec3(m * glm::vec4(part->collider->center(), 1.0f));
        const glm::vec3 local = toBody * (center - bodyPose.position);
        compound->addChildShape(btTransform(ToBt(toBody * pose.rotation), ToBt(local)), part->shape.get());
    }
    body.body->setCollisionShape(body.parts.empty() ? static_cast<btCollisionShape*>(body.empty.get())
                                                    : compound.get());
    body.compound = std::move(compound);
    body.compoundDirty = false;
    body.synced.Reset();
    ApplySettings(body);
    SyncBody(body);
    if (wasInWorld) {
        world->addRigidBody(body.body.get(), detail::kMovingGroup, detail::kAllGroups);
    }
}

void PhysicsWorld::Impl::ApplySettings(detail::BodyBinding& body) {
    PlaceNewStatics();
    const Rigidbody& rb = *body.rigidbody;
    btRigidBody& b = *body.body;
    const bool wasInWorld = InWorld(b);
    if (wasInWorld) {
        ++fixedEpoch;
        world->removeRigidBody(&b);
    }
    const bool kinematic = rb.isKinematic();
    const btScalar mass = kinematic ? 0.0f : rb.mass();
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) {
        if (body.parts.empty()) {
            inertia = btVector3(1.0f, 1.0f, 1.0f) * (0.1f * mass);
        } else {
            body.compound->calculateLocalInertia(mass, inertia);
        }
    }
    b.setMassProps(mass, inertia);
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    b.setCollisionFlags(flags);
    if (kinematic) {
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        if (b.getActivationState() == DISABLE_DEACTIVATION) {
            b.forceActivationState(ACTIVE_TAG);
        }
        b.activate(true);
    }
    if (rb.useGravity()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(world->getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // Bullet damps by a fraction per second; map the unbounded drag onto [0, 1).
    const float drag = std::max(0.0f, rb.drag());
    const float angularDrag = std::max(0.0f, rb.angularDrag());
    b.setDamping(drag / (1.0f + drag), angularDrag / (1.0f + angularDrag));
    const auto c = rb.constraints();
    auto factor = [c](RigidbodyConstraints bit) { return HasAny(c, bit) ? 0.0f : 1.0f; };
    b.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                factor(RigidbodyConstraints::FreezePositionY),
                                factor(RigidbodyConstraints::FreezePositionZ)));
    b.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                 factor(RigidbodyConstraints::FreezeRotationY),
                                 factor(RigidbodyConstraints::FreezeRotationZ)));
    if (wasInWorld) {
        world->addRigidBody(&b, detail::kMovingGroup, detail::kAllGroups);
    }
}

void PhysicsWorld::Impl::AddOwnObject(detail::Binding& binding) {
    auto object = std::make_unique<btCollisionObject>();
    object->setUserPointer(&binding);
    object->setUserIndex(detail::kTagBinding);
    int flags = binding.kind == detail::BindingKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                            : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (binding.collider->isTrigger() && binding.kind != detail::BindingKind::Controller) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    // Sleeping statics are passed over by the per-step bounds update and settle in the broadphase's fixed
    // tree; moving one by its transform still updates its bounds.
    object->setActivationState(binding.kind == detail::BindingKind::Static ? ISLAND_SLEEPING
                                                                           : DISABLE_DEACTIVATION);
    binding.object = std::move(object);
    binding.boundsFresh = false;
    binding.shape.reset();
    binding.synced.Reset();
    SyncBinding(binding);
    binding.object->setCollisionShape(binding.shape.get());
    // Bounds end padded by the contact threshold, as every later update gives them, and only one tree search
    // looks for the new collider's pairs: a spawning level adds thousands and would pay for two.
    if (binding.kind == detail::BindingKind::Static) {
        // Bullet walks its object list several times per step (kinematic states, bounds, islands); a static
        // does nothing between steps, so it lives in the broadphase only, where pairs and queries find it.
        AddStaticProxy(*binding.object);
        return;
    }
    PlaceNewStatics();
    // The padded update's search covers the one the insertion would make with the bare bounds.
    broadphase->m_deferedcollide = true;
    world->addCollisionObject(binding.object.get(), detail::kMovingGroup, detail::kAllGroups);
    broadphase->m_deferedcollide = false;
    world->updateSingleAabb(binding.object.get());
    // The broadphase tree is rebalanced only while stepping. Colliders joining one after another along a line
    // (a level spawning hundreds of objects in one frame) would grow it into a deep chain and make each
    // insertion slower than the last, so it is rebuilt every so often in between.
    if (++insertsSinceRebalance >= kRebalanceEvery) {
        broadphase->m_sets[0].optimizeTopDown(8);
        movingLeavesBalanced = broadphase->m_sets[0].m_leaves;
        insertsSinceRebalance = 0;
    }
}

void PhysicsWorld::Impl::AddStaticProxy(btCollisionObject& added) {
    // Bullet would insert a static into the tree of moving colliders and move it into the fixed tree two
    // steps later, one insertion at a time into a chain as long as the level (a spawned level paid for that
    // in its first riding frame). It goes straight into the fixed tree instead, with the leaf that move
    // gives it: its bounds padded by the contact threshold, as every later bounds update pads them.
    btVector3 low, high;
    added.getCollisionShape()->getAabb(added.getWorldTransform(), low, high);
    PadForContacts(low, high);
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(low, high, &added, detail::kStaticGroup, detail::kMovingGroup);
    proxy->stage = btDbvtBroadphase::STAGECOUNT;
    proxy->m_uniqueId = ++broadphase->m_gid;
    // A leaf of its own until PlaceNewStatics puts it into the tree; its pairs are found now, as Bullet's
    // insertion finds them (the statics waiting beside it could only pair with moving colliders).
    auto* leaf = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    leaf->volume = btDbvtVolume::FromMM(low, high);
    leaf->parent = nullptr;
    leaf->childs[1] = nullptr;
    leaf->data = proxy;
    proxy->leaf = leaf;
    newStatics.push_back(leaf);
    LinkFirst(*proxy, broadphase->m_stageRoots[btDbvtBroadphase::STAGECOUNT]);
    NotePairs(*broadphase, proxy->leaf, 0, pairWalk);
    broadphase->m_needcleanup = true;
    added.setBroadphaseHandle(proxy);
    ++fixedEpoch;
    ++staticsSinceRebalance;
}

namespace {

// A balanced tree over the leaves [first, last), split in halves in the order they came.
btDbvtNode* JoinLeaves(btDbvtNode* const* first, btDbvtNode* const* last) {
    if (last - first == 1) {
        return *first;
    }
    btDbvtNode* const* middle = first + (last - first) / 2;
    btDbvtNode* left = JoinLeaves(first, middle);
    btDbvtNode* right = JoinLeaves(middle, last);
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = nullptr;
    node->childs[0] = left;
    node->childs[1] = right;
    Merge(left->volume, right->volume, node->volume);
    left->parent = node;
    right->parent = node;
    return node;
}

void SortAlongLongestAxis(std::vector<btDbvtNode*>& leaves) {
    btDbvtVolume bounds = leaves.front()->volume;
    for (const btDbvtNode* leaf : leaves) {
        Merge(bounds, leaf->volume, bounds);
    }
    const btVector3 extent = bounds.Lengths();
    const int axis =
        extent.x() >= extent.y() && extent.x() >= extent.z() ? 0 : (extent.y() >= extent.z() ? 1 : 2);
    std::stable_sort(leaves.begin(), leaves.end(), [axis](const btDbvtNode* a, const btDbvtNode* b) {
        return a->volume.Center()[axis] < b->volume.Center()[axis];
    });
}

}  // namespace

bool PhysicsWorld::Impl::IsNewStatic(const btDbvtProxy& proxy) const {
    return proxy.stage == btDbvtBroadphase::STAGECOUNT && proxy.leaf != nullptr &&
           proxy.leaf->parent == nullptr && proxy.leaf != broadphase->m_sets[1].m_root;
}

void PhysicsWorld::Impl::PlaceNewStatics() {
    if (newStatics.empty()) {
        return;
    }
    btDbvt& tree = broadphase->m_sets[1];
    ++fixedEpoch;
    if (newStatics.size() < static_cast<std::size_t>(kRebalanceStaticsAtFrame)) {
        // A door swung open, a ragdoll's part: inserted where Bullet puts them, beside their neighbours.
        for (btDbvtNode* leaf : newStatics) {
            auto* proxy = static_cast<btDbvtProxy*>(leaf->data);
            proxy->leaf = tree.insert(leaf->volume, proxy);
            btAlignedFree(leaf);
        }
        newStatics.clear();
        return;
    }
    // Sorted along the batch's longest axis, each half of the joined tree is a stretch of it, as a top-down
    // rebuild would split it: a level adds its statics piece of road by piece, then its springboards along
    // the whole road again. Rebuilding the tree after the join cost as much as all the rest of a spawn's
    // physics.
    SortAlongLongestAxis(newStatics);
    const bool wholeTree = tree.m_leaves < static_cast<int>(newStatics.size()) / kJoinedTreeShare;
    btDbvtNode* batch = JoinLeaves(newStatics.data(), newStatics.data() + newStatics.size());
    if (tree.m_root == nullptr) {
        tree.m_root = batch;
    } else {
        auto* root = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
        root->parent = nullptr;
        root->childs[0] = tree.m_root;
        root->childs[1] = batch;
        Merge(tree.m_root->volume, batch->volume, root->volume);
        tree.m_root->parent = root;
        batch->parent = root;
        tree.m_root = root;
    }
    tree.m_leaves += static_cast<int>(newStatics.size());
    newStatics.clear();
    if (wholeTree) {
        // The batch is nearly all of the tree: joined in order, it is balanced already.
        fixedLeavesBalanced = tree.m_leaves;
        staticsSinceRebalance = 0;
        return;
    }
    BalanceNewStatics(kRebalanceStaticsAtFrame);
}

// Rebuilds the fixed tree once at least this many statics have joined since the last time. The
// test against zero keeps a call with a low threshold from rebuilding an unchanged tree.
void PhysicsWorld::Impl::BalanceNewStatics(int atLeast) {
    if (staticsSinceRebalance > 0 && staticsSinceRebalance >= atLeast) {
        broadphase->m_sets[1].optimizeTopDown(8);
        fixedLeavesBalanced = broadphase->m_sets[1].m_leaves;
        staticsSinceRebalance = 0;
    }
}

void PhysicsWorld::Impl::RebalanceTrees() {
    auto rebalance = [](btDbvt& tree, int& balanced) {
        // A smaller tree lowers the mark without a rebuild, so later growth is measured from the
        // smaller size.
        if (tree.m_leaves < balanced) {
            balanced = tree.m_leaves;
        } else if (tree.m_leaves > balanced + std::max(32, balanced / 4)) {
            tree.optimizeTopDown(8);
            balanced = tree.m_leaves;
        }
    };
    rebalance(broadphase->m_sets[1], fixedLeavesBalanced);
    rebalance(broadphase->m_sets[0], movingLeavesBalanced);
}

void PhysicsWorld::Impl::RemoveOwnObject(detail::Binding& binding) {
    if (binding.object) {
        btCollisionObject& object = *binding.object;
        ++fixedEpoch;
        if (object.getWorldArrayIndex() >= 0) {
            world->removeCollisionObject(&object);
        } else if (InWorld(object)) {
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                       dispatcher.get());
            auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
            if (IsNewStatic(*proxy)) {
                // Not in a tree yet: what btDbvtBroadphase::destroyProxy does, without the tree removal. The
                // statics a spawn switches off again (doors on the pavement side) are the newest ones.
                const auto found = std::find(newStatics.rbegin(), newStatics.rend(), proxy->leaf);
                newStatics.erase(std::next(found).base());
                btAlignedFree(proxy->leaf);
                proxy->leaf = nullptr;
                Unlink(*proxy, broadphase->m_stageRoots[btDbvtBroadphase::STAGECOUNT]);
                broadphase->m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher.get());
                btAlignedFree(proxy);
                broadphase->m_needcleanup = true;
                object.setBroadphaseHandle(nullptr);
                binding.object.reset();
                return;
            }
            broadphase->destroyProxy(object.getBroadphaseHandle(), dispatcher.get());
            object.setBroadphaseHandle(nullptr);
        }
        binding.object.reset();
    }
}

void PhysicsWorld::Impl::Classify(detail::Binding& binding) {
    Collider& collider = *binding.collider;
    binding.body = nullptr;
    if (dynamic_cast<CharacterController*>(&collider) != nullptr) {
        binding.kind = detail::BindingKind::Controller;
        binding.owner = collider.InstanceId();
        // Room for the statics around a street position, so that the moves of a ride do not grow it.
        binding.region.objects.reserve(kRegionCacheReserve);
        return;
    }
    Rigidbody* rb = collider.attachedRigidbody();
    if (rb != nullptr && rb->binding_ != nullptr && bodies.contains(rb->binding_->id)) {
        binding.owner = rb->InstanceId();
        if (!collider.isTrigger() && collider.canBeDynamic()) {
            binding.kind = detail::BindingKind::BodyPart;
            binding.body = rb->binding_;
        } else {
            if (!collider.isTrigger()) {
                core::Log().warn(
                    "Mesh collider on '{}' cannot move with its rigid body; it follows its transform",
                    collider.gameObject().name());
            }
            binding.kind = detail::BindingKind::Follower;
        }
        return;
    }
    auto* controller = collider.GetComponentInParent<CharacterController>();
    binding.owner = controller != nullptr ? controller->InstanceId() : 0;
    binding.kind = detail::BindingKind::Static;
}

void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    // True means the pair is settled, touching or not; otherwise Bullet's usual path makes a
    // manifold, which CollectTouching reads after the step.
    if (!static_cast<TriggerAwareDispatcher&>(dispatcher).impl.TouchTrigger(pair, dispatcher)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
}

bool PhysicsWorld::Impl::TouchTrigger(const btBroadphasePair& pair, btCollisionDispatcher& d) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const detail::Binding* bindingA = BindingOf(a);
    const detail::Binding* bindingB = BindingOf(b);
    const bool trigger = (bindingA != nullptr && bindingA->collider->isTrigger()) ||
                         (bindingB != nullptr && bindingB->collider->isTrigger());
    if (!trigger || !a->getCollisionShape()->isConvex() || !b->getCollisionShape()->isConvex()) {
        return false;
    }
    if (!d.needsCollision(a, b)) {
        return true;
    }
    // The proxies keep the exact bounds (the tree's are stretched); apart, the shapes cannot touch.
    if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                              pair.m_pProxy1->m_aabbMax)) {
        return true;
    }
    const auto* shapeA = static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b->getCollisionShape());
    if (CoresOverlap(*a, *b) || CoresOverlap(*b, *a)) {
        // GJK would find the cores overlapping (or at no distance): touching, at a tenth of the cost.
        NoteTouching(a, b);
        return true;
    }
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = b->getWorldTransform().getOrigin() - a->getWorldTransform().getOrigin();
    // Without margins GJK measures the shapes' cores; a failed run means they just touch.
    if (btGjkEpaSolver2::Distance(shapeA, a->getWorldTransform(), shapeB, b->getWorldTransform(), guess,
                                  result) &&
        result.distance - shapeA->getMargin() - shapeB->getMargin() > kTouchDistance) {
        return true;
    }
    NoteTouching(a, b);
    return true;
}

void PhysicsWorld::Impl::NoteTouching(const btCollisionObject* a, const btCollisionObject* b) {
    Collider* colliderA = ColliderOf(a, -1);
    Collider* colliderB = ColliderOf(b, -1);
    if (colliderA != nullptr && colliderB != nullptr && colliderA != colliderB) {
        touchingTriggers.emplace_back(colliderA, colliderB);
    }
}

void PhysicsWorld::Impl::CollectTouching(detail::TouchList& out) {
    for (const auto& [a, b] : touchingTriggers) {
        const auto key = detail::MakePair(a->InstanceId(), b->InstanceId());
        out.emplace_back(key, a->InstanceId() == key.a ? std::pair{a, b} : std::pair{b, a});
    }
    touchingTriggers.clear();
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > kTouchDistance) {
                continue;
            }
            Collider* a = ColliderOf(manifold->getBody0(), point.m_index0);
            Collider* b = ColliderOf(manifold->getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr || a == b || (!a->isTrigger() && !b->isTrigger())) {
                continue;
            }
            const auto key = detail::MakePair(a->InstanceId(), b->InstanceId());
            out.emplace_back(key, a->InstanceId() == key.a ? std::pair{a, b} : std::pair{b, a});
        }
    }
}

namespace {

bool KeyBefore(const detail::TouchList::value_type& x, const detail::TouchList::value_type& y) {
    return x.first < y.first;
}

// Sorted by key with the first noted entry of each pair kept, as a map's emplace would keep it. A bottom-up
// merge sort through `scratch`, kept by the caller: std::stable_sort takes a fresh buffer every call.
void SortFirstOfEachPair(detail::TouchList& list, detail::TouchList& scratch) {
    const std::size_t n = list.size();
    scratch.resize(n);
    detail::TouchList* from = &list;
    detail::TouchList* to = &scratch;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t begin = 0; begin < n; begin += 2 * width) {
            const std::size_t middle = std::min(begin + width, n);
            const std::size_t end = std::min(begin + 2 * width, n);
            std::merge(from->begin() + static_cast<std::ptrdiff_t>(begin),
                       from->begin() + static_cast<std::ptrdiff_t>(middle),
                       from->begin() + static_cast<std::ptrdiff_t>(middle),
                       from->begin() + static_cast<std::ptrdiff_t>(end),
                       to->begin() + static_cast<std::ptrdiff_t>(begin), KeyBefore);
        }
        std::swap(from, to);
    }
    if (from != &list) {
        list.swap(scratch);
    }
    list.erase(std::unique(list.begin(), list.end(),
                           [](const auto& x, const auto& y) { return x.first == y.first; }),
               list.end());
}

bool Contains(const detail::TouchList& sorted, const detail::PairKey& key) {
    const auto it =
        std::lower_bound(sorted.begin(), sorted.end(), key,
                         [](const auto& entry, const detail::PairKey& k) { return entry.first < k; });
    return it != sorted.end() && it->first == key;
}

}  // namespace

void PhysicsWorld::Impl::Deliver(const detail::TouchList& touchingNow) {
    enters.clear();
    stays.clear();
    exits.clear();
    for (const auto& entry : touchingNow) {
        (active.contains(entry.first) ? stays : enters).push_back(entry);
    }
    for (const auto& [key, pair] : active) {
        if (!Contains(touchingNow, key)) {
            exits.emplace_back(key, std::pair{pair.a, pair.b});
        }
    }
    // A pair's colliders are valid while both are registered; a callback may disable either one.
    auto alive = [this](const detail::PairKey& key) {
        return bindings.contains(key.a) && bindings.contains(key.b);
    };
    delivering = true;
    for (const auto& [key, pair] : enters) {
        if (!alive(key)) {
            continue;
        }
        active[key] = detail::ActivePair{pair.first, pair.second, true, false};
        NotifyTrigger(*pair.first, *pair.second, &ITriggerReceiver::OnTriggerEnter, "OnTriggerEnter");
        if (alive(key) && active.contains(key)) {
            active[key].bEntered = true;
            NotifyTrigger(*pair.second, *pair.first, &ITriggerReceiver::OnTriggerEnter, "OnTriggerEnter");
        }
    }
    for (const auto& [key, pair] : stays) {
        if (active.contains(key) && alive(key)) {
            NotifyTrigger(*pair.first, *pair.second, &ITriggerReceiver::OnTriggerStay, "OnTriggerStay");
        }
        if (active.contains(key) && alive(key)) {
            NotifyTrigger(*pair.second, *pair.first, &ITriggerReceiver::OnTriggerStay, "OnTriggerStay");
        }
    }
    for (const auto& [key, pair] : exits) {
        if (active.erase(key) == 0 || !alive(key)) {
            continue;
        }
        NotifyTrigger(*pair.first, *pair.second, &ITriggerReceiver::OnTriggerExit, "OnTriggerExit");
        if (alive(key)) {
            NotifyTrigger(*pair.second, *pair.first, &ITriggerReceiver::OnTriggerExit, "OnTriggerExit");
        }
    }
    delivering = false;
}

void NotifyTrigger(Collider& receiverSide, Collider& other, void (ITriggerReceiver::*method)(Collider&),
                   const char* name) {
    std::array<core::GameObject*, 2> objects{&receiverSide.gameObject(), nullptr};
    if (Rigidbody* rb = receiverSide.attachedRigidbody(); rb != nullptr && &rb->gameObject() != objects[0]) {
        objects[1] = &rb->gameObject();
    }
    // Listed first: a callback may add or remove components. An object has a receiver or two; a callback may
    // notify again (a collider it disables), so the list lives on the stack, on the heap only when long.
    using Receiver = std::pair<core::Behaviour*, ITriggerReceiver*>;
    std::array<Receiver, 8> few{};
    std::vector<Receiver> many;
    for (core::GameObject* object : objects) {
        if (object == nullptr) {
            continue;
        }
        std::size_t count = 0;
        many.clear();
        for (const auto& behaviour : object->behaviours()) {
            if (auto* receiver = core::BehaviourCast<ITriggerReceiver>(behaviour.get())) {
                if (count < few.size()) {
                    few[count++] = {behaviour.get(), receiver};
                } else {
                    if (many.empty()) {
                        many.assign(few.begin(), few.end());
                    }
                    many.emplace_back(behaviour.get(), receiver);
                }
            }
        }
        const Receiver* first = many.empty() ? few.data() : many.data();
        const Receiver* last = many.empty() ? few.data() + count : many.data() + many.size();
        for (const auto& [behaviour, receiver] : std::span(first, last)) {
            if (behaviour->isDestroyRequested()) {
                continue;
            }
            try {
                (receiver->*method)(other);
            } catch (const std::exception& e) {
                core::Log().error("Exception in {} on '{}': {}", name, object->name(), e.what());
            } catch (...) {
                core::Log().error("Unknown exception in {} on '{}'", name, object->name());
            }
        }
    }
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(core::Engine& engine, PhysicsSettings settings)
    : engine_(engine), impl_(std::make_unique<Impl>(settings)), previous_(g_current) {
    g_current = this;
    PrepareMoveScratch();
    hook_ = engine.AddFrameHook(
        core::FrameStage::Physics,
        [this] {
            // A spawned level's statics are balanced in the frame that spawned it, paused or not.
            impl_->PlaceNewStatics();
            impl_->BalanceNewStatics(Impl::kRebalanceStaticsAtFrame);
            Step(core::Time::deltaTime());
        },
        kHookOrder);
    for (Rigidbody* body : core::FindObjectsOfType<Rigidbody>()) {
        if (body->isActiveAndEnabled()) {
            Register(*body);
        }
    }
    for (Collider* collider : core::FindObjectsOfType<Collider>()) {
        if (collider->isActiveAndEnabled() && collider->world_ == nullptr) {
            Register(*collider);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveFrameHook(hook_);
    // Transforms and components outlive this world, so every pointer they hold into it is cleared
    // before impl_ is destroyed. Transforms already deleted have set theirs to null.
    for (auto& [transform, watch] : impl_->watches) {
        if (watch->transform != nullptr) {
            watch->transform->SetMirrorWatcher(nullptr);
        }
    }
    for (auto& [id, binding] : impl_->bindings) {
        binding->collider->world_ = nullptr;
        binding->collider->binding_ = nullptr;
    }
    for (auto& [id, body] : impl_->bodies) {
        body->rigidbody->world_ = nullptr;
        body->rigidbody->binding_ = nullptr;
    }
    if (g_current == this) {
        g_current = previous_;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}

const glm::vec3& PhysicsWorld::gravity() const {
    return impl_->settings.gravity;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    impl_->settings.gravity = gravity;
    impl_->world->setGravity(ToBt(gravity));
    // Each Bullet body stores its own gravity, so changing the world's value alone would not reach
    // them. Reapplying the settings also wakes sleeping dynamic bodies.
    for (auto& [id, body] : impl_->bodies) {
        impl_->ApplySettings(*body);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        core::Log().error("IgnoreLayerCollision: layers must be 0 to 31, got {} and {}", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore) {
            impl_->layerMasks[x] &= ~(1u << y);
        } else {
            impl_->layerMasks[x] |= 1u << y;
        }
    };
    set(a, b);
    set(b, a);
    impl_->PlaceNewStatics();
    // Existing pairs were filtered with the old matrix. A refreshed proxy loses the padding of its bounds,
    // which sleeping statics get only once.
    ++impl_->fixedEpoch;
    auto refresh = [this](btCollisionObject& object) {
        impl_->world->refreshBroadphaseProxy(&object);
        impl_->world->updateSingleAabb(&object);
    };
    btCollisionObjectArray& objects = impl_->world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        refresh(*objects[i]);
    }
    for (auto& [id, binding] : impl_->bindings) {
        if (binding->object && binding->object->getWorldArrayIndex() < 0 && InWorld(*binding->object)) {
            refresh(*binding->object);
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Layers outside 0 to 31 count as not ignored.
    return a >= 0 && a <= 31 && b >= 0 && b <= 31 && !impl_->LayerAllowed(a, b);
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->bindings.size();
}
std::size_t PhysicsWorld::rigidbodyCount() const {
    return impl_->bodies.size();
}

void PhysicsWorld::SyncTransforms() {
    impl_->PlaceNewStatics();
    for (auto& [id, body] : impl_->bodies) {
        if (body->compoundDirty) {
            impl_->RebuildCompound(*body);
        } else {
            impl_->SyncBody(*body);
        }
    }
    impl_->SyncColliders();
}

void PhysicsWorld::Step(float deltaTime) {
    if (!(deltaTime > 0.0f) || impl_->delivering) {
        return;
    }
    SyncTransforms();
    const float maxStep = std::max(impl_->settings.maxSubstep, 1e-4f);
    const int steps = std::clamp(static_cast<int>(std::ceil(deltaTime / maxStep - 1e-4f)), 1,
                                 std::max(1, impl_->settings.maxSubsteps));
    const float h = deltaTime / static_cast<float>(steps);
    detail::TouchList& touching = impl_->touching;
    touching.clear();
    for (int i = 0; i < steps; ++i) {
        // Bullet moves colliders into the fixed tree while stepping, and takes active ones out of it.
        const int fixedLeaves = impl_->broadphase->m_sets[1].m_leaves;
        const btCollisionObjectArray& objects = impl_->world->getCollisionObjectArray();
        for (int j = 0; j < objects.size(); ++j) {
            if (impl_->InFixedTree(*objects[j])) {
                ++impl_->fixedEpoch;
                break;
            }
        }
        impl_->world->stepSimulation(h, 0);
        if (impl_->broadphase->m_sets[1].m_leaves != fixedLeaves) {
            ++impl_->fixedEpoch;
        }
        impl_->CollectTouching(touching);
    }
    impl_->RebalanceTrees();
    for (auto& [id, body] : impl_->bodies) {
        if (body->rigidbody->isKinematic() || !body->body->isActive()) {
            continue;
        }
        const btTransform& pose = body->body->getWorldTransform();
        core::Transform& transform = body->rigidbody->transform();
        transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        body->synced.Set(transform);
    }
    for (const auto& [key, pair] : impl_->swept) {
        if (impl_->bindings.contains(key.a) && impl_->bindings.contains(key.b)) {
            touching.emplace_back(key, pair);
        }
    }
    impl_->swept.clear();
    SortFirstOfEachPair(touching, impl_->sortScratch);
    impl_->Deliver(touching);
}

void PhysicsWorld::Register(Collider& collider) {
    impl_->syncOrderStale = true;
    if (collider.binding_ != nullptr) {
        return;
    }
    static_assert(sizeof(detail::Binding) <= core::detail::kPoolMaxBytes, "a binding fits a pool block");
    auto binding = core::MakePooled<detail::Binding>();
    binding->collider = &collider;
    binding->id = collider.InstanceId();
    impl_->Classify(*binding);
    if (binding->kind == detail::BindingKind::BodyPart) {
        binding->body->parts.push_back(binding.get());
        binding->body->compoundDirty = true;
    } else {
        impl_->AddOwnObject(*binding);
    }
    if (binding->kind == detail::BindingKind::Controller) {
        impl_->RoomForController();
    }
    collider.world_ = this;
    collider.binding_ = binding.get();
    impl_->Watch(*binding);
    impl_->bindings.emplace(binding->id, std::move(binding));
}

void PhysicsWorld::Unregister(Collider& collider) {
    impl_->syncOrderStale = true;
    detail::Binding* binding = collider.binding_;
    if (binding == nullptr) {
        return;
    }
    if (binding->kind == detail::BindingKind::BodyPart && binding->body != nullptr) {
        std::erase(binding->body->parts, binding);
        binding->body->compoundDirty = true;
    }
    impl_->RemoveOwnObject(*binding);
    impl_->Unwatch(*binding);
    collider.world_ = nullptr;
    collider.binding_ = nullptr;
    const std::int32_t id = binding->id;
    auto node = impl_->bindings.extract(id);
    std::erase_if(impl_->swept,
                  [id](const auto& entry) { return entry.first.a == id || entry.first.b == id; });
    std::vector<Collider*> others = std::move(impl_->leftBehind);
    others.clear();
    for (auto it = impl_->active.begin(); it != impl_->active.end();) {
        if (it->first.a == id || it->first.b == id) {
            const detail::ActivePair& pair = it->second;
            const bool leavingIsA = it->first.a == id;
            if (leavingIsA ? pair.bEntered : pair.aEntered) {
                others.push_back(leavingIsA ? pair.b : pair.a);
            }
            it = impl_->active.erase(it);
        } else {
            ++it;
        }
    }
    for (Collider* other : others) {
        if (impl_->IsRegistered(other)) {
            NotifyTrigger(*other, collider, &ITriggerReceiver::OnTriggerExit, "OnTriggerExit");
        }
    }
    if (others.capacity() > impl_->leftBehind.capacity()) {
        impl_->leftBehind = std::move(others);
    }
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    impl_->syncOrderStale = true;
    detail::Binding* binding = collider.binding_;
    if (binding == nullptr) {
        return;
    }
    if (binding->kind == detail::BindingKind::BodyPart) {
        binding->body->compoundDirty = true;
        return;
    }
    // A trigger switch changes the object's flags; rebuild it whole.
    impl_->RemoveOwnObject(*binding);
    // The change may also alter the kind: a follower that stops being a trigger can become a part
    // of its body, and then has no object of its own. The watch stays, as it depends only on the
    // transform.
    impl_->Classify(*binding);
    if (binding->kind == detail::BindingKind::BodyPart) {
        binding->body->parts.push_back(binding);
        binding->body->compoundDirty = true;
    } else {
        impl_->AddOwnObject(*binding);
    }
}

void PhysicsWorld::Register(Rigidbody& rb) {
    impl_->syncOrderStale = true;
    if (rb.binding_ != nullptr) {
        return;
    }
    auto body = std::make_unique<detail::BodyBinding>();
    body->rigidbody = &rb;
    body->id = rb.InstanceId();
    body->empty = std::make_unique<btEmptyShape>();
    body->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, body->empty.get());
    body->body = std::make_unique<btRigidBody>(info);
    body->body->setUserPointer(body.get());
    body->body->setUserIndex(detail::kTagBody);
    rb.world_ = this;
    rb.binding_ = body.get();
    detail::BodyBinding& added = *body;
    impl_->bodies.emplace(body->id, std::move(body));
    for (auto& [id, binding] : impl_->bindings) {
        if (binding->kind != detail::BindingKind::Controller &&
            binding->collider->attachedRigidbody() == &rb) {
            if (binding->kind == detail::BindingKind::BodyPart && binding->body != nullptr) {
                std::erase(binding->body->parts, binding.get());
                binding->body->compoundDirty = true;
            }
            impl_->RemoveOwnObject(*binding);
            impl_->Classify(*binding);
            if (binding->kind == detail::BindingKind::BodyPart) {
                added.parts.push_back(binding.get());
            } else {
                impl_->AddOwnObject(*binding);
            }
        }
    }
    impl_->RebuildCompound(added);
    impl_->PlaceNewStatics();
    added.body->setLinearVelocity(ToBt(rb.velocity_));
    added.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    impl_->world->addRigidBody(added.body.get(), detail::kMovingGroup, detail::kAllGroups);
}

// Removes a body and classifies its colliders again without it. The velocities are saved in the
// component, and Register puts them back if the body returns.
void PhysicsWorld::Unregister(Rigidbody& rb) {
    impl_->syncOrderStale = true;
    detail::BodyBinding* body = rb.binding_;
    if (body == nullptr) {
        return;
    }
    rb.velocity_ = ToGlm(body->body->getLinearVelocity());
    rb.angularVelocity_ = ToGlm(body->body->getAngularVelocity());
    if (InWorld(*body->body)) {
        ++impl_->fixedEpoch;
        impl_->world->removeRigidBody(body->body.get());
    }
    rb.world_ = nullptr;
    rb.binding_ = nullptr;
    // Out of the map, so Classify no longer finds the body, yet alive until the function ends,
    // because the loop still compares with its address and id.
    auto node = impl_->bodies.extract(body->id);
    for (auto& [id, binding] : impl_->bindings) {
        // Parts are recognised by their body pointer, followers by the owner id, as they have no
        // such pointer.
        if (binding->body == body || binding->owner == body->id) {
            impl_->RemoveOwnObject(*binding);
            impl_->Classify(*binding);
            impl_->AddOwnObject(*binding);
        }
    }
}

void PhysicsWorld::SettingsChanged(Rigidbody& rb) {
    // Nothing to do for an unregistered body: Register reads the current settings through
    // RebuildCompound.
    if (rb.binding_ != nullptr) {
        impl_->ApplySettings(*rb.binding_);
    }
}

}  // namespace engine::physics

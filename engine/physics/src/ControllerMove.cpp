#include "TreeWalk.h"
#include "WorldImpl.h"

#include <engine/physics/CharacterController.h>
#include <engine/physics/Receivers.h>

#include <engine/core/BehaviourCast.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace engine::physics {
namespace {

constexpr float kEpsilon = 1e-6f;
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
// Slack around the reach of a move when looking for what it could meet.
constexpr float kRegionMargin = 0.05f;
// Overlap that recovery leaves alone.
constexpr float kPenetrationSlop = 1e-4f;
// Distance at which Bullet's continuous cast counts as contact.
constexpr float kCastTolerance = 1e-3f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// A contact a controller move reports to its object's hit receivers once the move is done.
struct Contact {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

// A rectangle of the ground plane (x and z).
struct Rect {
    float x0, z0, x1, z1;
};

// One axis-aligned box of a floor a move is answered over: its box without the margin Bullet rounds it by,
// and the part of its top that lies flat.
struct FloorBox {
    Collider* collider;
    glm::vec3 coreLow;
    glm::vec3 coreHigh;
    float margin;
    Rect flat;
};

// What a contact test found near the controller; a negative distance is an overlap.
struct TouchPoint {
    Collider* collider;
    glm::vec3 point;
    glm::vec3 normal;
    float distance;
};

// The buffers of one controller move, kept so that the many moves of a frame reuse their capacity instead of
// allocating. Each move clears what it uses before it uses it.
struct MoveScratch {
    std::vector<Contact> contacts;
    // Triggers within the move's reach, when its sweeps are answered without Bullet.
    std::vector<const btCollisionObject*> triggers;
    // Triggers one sweep passed through, with the fraction of its reach where it met them.
    std::vector<std::pair<float, Collider*>> crossed;
    std::vector<TouchPoint> touches;
    std::vector<FloorBox> floors;
    std::vector<Rect> footprints;
    std::vector<Rect> flats;
    // What is left of a rectangle while Covers takes the pieces away, and the next round of it.
    std::vector<Rect> uncovered;
    std::vector<Rect> remainder;
    std::vector<IControllerHitReceiver*> receivers;
    // The tree nodes a broadphase walk has still to visit.
    std::vector<const btDbvtNode*> pending;

    // With room for a busy move, so that a ride's first crowded moves do not grow them.
    MoveScratch() {
        constexpr std::size_t kRoom = 32;
        contacts.reserve(kRoom);
        triggers.reserve(kRoom);
        crossed.reserve(kRoom);
        touches.reserve(kRoom);
        floors.reserve(kRoom);
        footprints.reserve(kRoom);
        flats.reserve(kRoom);
        uncovered.reserve(kRoom);
        remainder.reserve(kRoom);
        receivers.reserve(kRoom);
        // A walk's pending nodes reach the depth of the tree of moving colliders, which is not kept balanced.
        pending.reserve(512);
    }
};

// The identity pose as btTransform(btQuaternion::getIdentity()) builds it, bit for bit.
const btTransform kIdentityPose(btQuaternion::getIdentity());

// The capsule upright at `center`: a copy of one identity basis rather than one built from a quaternion for
// every placement and sweep.
btTransform Upright(const glm::vec3& center) {
    btTransform pose = kIdentityPose;
    pose.setOrigin(ToBt(center));
    return pose;
}

// Lends a move the buffers of its nesting level for as long as it runs: a hit callback may move another
// controller, whose move takes the next level's. Moves run on the thread that steps the world.
class ScratchLease {
  public:
    ScratchLease() {
        if (pool_.size() <= depth_) {
            pool_.push_back(std::make_unique<MoveScratch>());
        }
        scratch_ = pool_[depth_].get();
        ++depth_;
    }
    ~ScratchLease() { --depth_; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

    MoveScratch& scratch() const { return *scratch_; }

  private:
    static thread_local std::vector<std::unique_ptr<MoveScratch>> pool_;
    static thread_local std::size_t depth_;
    MoveScratch* scratch_ = nullptr;
};
thread_local std::vector<std::unique_ptr<MoveScratch>> ScratchLease::pool_;
thread_local std::size_t ScratchLease::depth_ = 0;

}  // namespace

void PrepareMoveScratch() {
    // A lease made and returned: the first move on this thread then finds its buffers.
    const ScratchLease lease;
}

namespace {

// Whether a controller's queries consider `object`: never itself, colliders under its object, what the layer
// matrix keeps apart, or a trigger it is already inside of.
bool ControllerMayHit(const PhysicsWorld::Impl& impl, const btCollisionObject& self,
                      const core::Transform& selfRoot, const btCollisionObject* object) {
    if (object == &self || !impl.MayTouch(&self, object)) {
        return false;
    }
    if (object->getUserIndex() == detail::kTagBody) {
        return !static_cast<const detail::BodyBinding*>(object->getUserPointer())
                    ->rigidbody->transform()
                    .IsChildOf(selfRoot);
    }
    const detail::Binding* binding = impl.BindingOf(object);
    if (binding == nullptr || binding->collider->transform().IsChildOf(selfRoot)) {
        return false;
    }
    // A trigger the controller has been inside of since the last step needs no sweep: the step sees it for as
    // long as they overlap, and reports Exit once they do not. Casting from inside a box is also the costly
    // case of Bullet's casts.
    if (binding->collider->isTrigger() && !impl.active.empty()) {
        const detail::Binding* own = impl.BindingOf(&self);
        return own == nullptr || !impl.active.contains(detail::MakePair(own->id, binding->id));
    }
    return true;
}

// What a controller's queries could meet inside a box: up to two solid objects and how many there were, and
// every trigger.
struct RegionCandidates : btBroadphaseAabbCallback {
    RegionCandidates(const PhysicsWorld::Impl& owner, const btCollisionObject& controllerObject,
                     const core::Transform& root, std::vector<const btCollisionObject*>& triggersFound)
        : impl(owner), self(controllerObject), selfRoot(root), triggers(triggersFound) {
        triggers.clear();
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!ControllerMayHit(impl, self, selfRoot, object)) {
            return true;
        }
        const detail::Binding* binding = impl.BindingOf(object);
        if (binding != nullptr && binding->collider->isTrigger()) {
            triggers.push_back(object);
            return true;
        }
        if (count < found.size()) {
            found[count] = object;
        }
        ++count;
        return true;
    }

    const PhysicsWorld::Impl& impl;
    const btCollisionObject& self;
    const core::Transform& selfRoot;
    std::array<const btCollisionObject*, 4> found{};
    std::size_t count = 0;
    std::vector<const btCollisionObject*>& triggers;
};

// Whether the union of `pieces` covers `target`: what is left of it after taking each piece away. `left` and
// `rest` are buffers for what is left.
bool Covers(const std::vector<Rect>& pieces, const Rect& target, std::vector<Rect>& left,
            std::vector<Rect>& rest) {
    constexpr float kSliver = 1e-6f;
    left.assign(1, target);
    for (const Rect& b : pieces) {
        rest.clear();
        for (const Rect& r : left) {
            if (b.x0 >= r.x1 || b.x1 <= r.x0 || b.z0 >= r.z1 || b.z1 <= r.z0) {
                rest.push_back(r);
                continue;
            }
            const float x0 = std::max(r.x0, b.x0);
            const float x1 = std::min(r.x1, b.x1);
            const Rect parts[] = {{r.x0, r.z0, b.x0, r.z1},
                                  {b.x1, r.z0, r.x1, r.z1},
                                  {x0, r.z0, x1, b.z0},
                                  {x0, b.z1, x1, r.z1}};
            for (const Rect& part : parts) {
                if (part.x1 - part.x0 > kSliver && part.z1 - part.z0 > kSliver) {
                    rest.push_back(part);
                }
            }
        }
        left.swap(rest);
    }
    return left.empty();
}

// How far beyond a move's reach a controller remembers the fixed tree's colliders.
constexpr float kRegionCacheSlack = 2.0f;

// Ignores what ControllerMayHit rules out; triggers are collected aside.
struct ControllerSweep : btCollisionWorld::ConvexResultCallback {
    ControllerSweep(const PhysicsWorld::Impl& owner, const btCollisionObject& controllerObject,
                    const core::Transform& root, const btVector3& motion,
                    std::vector<std::pair<float, Collider*>>& triggersCrossed)
        : impl(owner), self(controllerObject), selfRoot(root), direction(motion), triggers(triggersCrossed) {
        triggers.clear();
        m_collisionFilterGroup = detail::kMovingGroup;
        m_collisionFilterMask = detail::kAllGroups;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ControllerMayHit(impl, self, selfRoot,
                                static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = impl.ColliderOf(r.m_hitCollisionObject, child);
        if (collider == nullptr) {
            return m_closestHitFraction;
        }
        if (collider->isTrigger()) {
            triggers.emplace_back(static_cast<float>(r.m_hitFraction), collider);
            return m_closestHitFraction;
        }
        if (r.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction) > 0.0f) {
            n = -n;
        }
        m_closestHitFraction = r.m_hitFraction;
        hit.collider = collider;
        hit.point = ToGlm(r.m_hitPointLocal);
        hit.normal = glm::normalize(ToGlm(n));
        return m_closestHitFraction;
    }

    const PhysicsWorld::Impl& impl;
    const btCollisionObject& self;
    const core::Transform& selfRoot;
    btVector3 direction;
    Contact hit;
    std::vector<std::pair<float, Collider*>>& triggers;
};

struct ControllerContacts : btCollisionWorld::ContactResultCallback {
    ControllerContacts(const PhysicsWorld::Impl& owner, const btCollisionObject& controllerObject,
                       const core::Transform& root, float touchDistance, std::vector<TouchPoint>& found)
        : impl(owner), self(controllerObject), selfRoot(root), contacts(found) {
        contacts.clear();
        m_collisionFilterGroup = detail::kMovingGroup;
        m_collisionFilterMask = detail::kAllGroups;
        m_closestDistanceThreshold = touchDistance;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const detail::Binding* binding = impl.BindingOf(object);
        return (binding == nullptr || !binding->collider->isTrigger()) &&
               ControllerMayHit(impl, self, selfRoot, object);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool selfFirst = w0->getCollisionObject() == &self;
        Collider* collider = selfFirst ? impl.ColliderOf(w1->getCollisionObject(), index1)
                                       : impl.ColliderOf(w0->getCollisionObject(), index0);
        if (collider == nullptr || collider->isTrigger()) {
            return 0.0f;
        }
        // Bullet's normal points from B to A: turn it toward the controller.
        const glm::vec3 normal = ToGlm(point.m_normalWorldOnB) * (selfFirst ? 1.0f : -1.0f);
        const glm::vec3 at = ToGlm(selfFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
        contacts.push_back({collider, at, normal, static_cast<float>(point.getDistance())});
        return 0.0f;
    }

    const PhysicsWorld::Impl& impl;
    const btCollisionObject& self;
    const core::Transform& selfRoot;
    std::vector<TouchPoint>& contacts;
};

// One controller move in progress.
class Mover {
  public:
    Mover(PhysicsWorld::Impl& impl, MoveScratch& scratch, CharacterController& controller,
          detail::Binding& binding, const glm::vec3& moveDirection)
        : impl_(impl),
          scratch_(scratch),
          controller_(controller),
          binding_(binding),
          object_(*binding.object),
          shape_(static_cast<const btConvexShape*>(binding.shape.get())),
          root_(controller.transform()),
          skin_(std::max(controller.skinWidth(), 1e-4f)),
          cosSlope_(std::cos(glm::radians(std::clamp(controller.slopeLimit(), 0.0f, 90.0f)))),
          moveDirection_(moveDirection),
          contacts_(scratch.contacts),
          floors_(scratch.floors),
          triggers_(scratch.triggers) {
        contacts_.clear();
        floors_.clear();
        triggers_.clear();
    }

    // Decides how this move's queries are answered. Most moves of a crowd of riders happen on an open road:
    // when the box the move can reach holds no solid collider, or only one upright box whose top face spans
    // it, that face is all the sweeps could stop at, so they are answered against its plane without Bullet;
    // the triggers in reach (pick-ups, doors, crossings) are then swept one by one.
    void Survey(const glm::vec3& center, const glm::vec3& motion, float stepUp) {
        mode_ = Mode::Bullet;
        Choose(center, motion, stepUp);
        if (mode_ == Mode::Bullet) {
            triggers_.clear();
        }
    }

    // Sets mode_ for Survey; the candidates' triggers are collected into triggers_ on the way.
    void Choose(const glm::vec3& center, const glm::vec3& motion, float stepUp) {
        if (shape_->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) {
            return;
        }
        const auto* capsule = static_cast<const btCapsuleShape*>(shape_);
        const float radius = static_cast<float>(capsule->getRadius());
        halfHeight_ = static_cast<float>(capsule->getHalfHeight()) + radius;
        // Slides never travel further than the sideways motion; the step up comes back down.
        const float across = glm::length(glm::vec2(motion.x, motion.z)) + skin_ + kRegionMargin + radius;
        const float above = std::max(motion.y, 0.0f) + stepUp + skin_ + kRegionMargin + halfHeight_;
        const float below = std::max(-motion.y, 0.0f) + skin_ + kRegionMargin + halfHeight_;
        const glm::vec3 low = center - glm::vec3(across, below, across);
        const glm::vec3 high = center + glm::vec3(across, above, across);
        RegionCandidates candidates(impl_, object_, root_, triggers_);
        Query(ToBt(low), ToBt(high), candidates);
        if (candidates.count == 0) {
            mode_ = Mode::Open;
            return;
        }
        if (candidates.count > 1) {
            SurveyFloor(center, motion, low, high, candidates);
            return;
        }
        const btCollisionObject& object = *candidates.found[0];
        const detail::Binding* binding = impl_.BindingOf(&object);
        if (binding == nullptr || binding->collider->isTrigger() ||
            object.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            return;
        }
        const btTransform& pose = object.getWorldTransform();
        const btMatrix3x3& basis = pose.getBasis();
        const btVector3 boxUp = basis.getColumn(1);
        if (std::abs(boxUp.x()) > 1e-6f || std::abs(boxUp.z()) > 1e-6f) {
            return;
        }
        const btVector3 half =
            static_cast<const btBoxShape*>(object.getCollisionShape())->getHalfExtentsWithMargin();
        const float top = static_cast<float>(pose.getOrigin().y() + half.y());
        if (center.y - halfHeight_ - top < -kPenetrationSlop) {
            return;
        }
        for (const float x : {low.x, high.x}) {
            for (const float z : {low.z, high.z}) {
                const btVector3 local = (btVector3(x, pose.getOrigin().y(), z) - pose.getOrigin()) * basis;
                if (std::abs(local.x()) > half.x() || std::abs(local.z()) > half.z()) {
                    return;
                }
            }
        }
        mode_ = Mode::Ground;
        ground_ = binding->collider;
        groundTop_ = top;
    }

    // Several solids in reach: a floor of axis-aligned boxes with one top height (a road's chunks meeting)
    // is answered like one box, as long as every place the move can end at lies over the flat top of one of
    // them. Bullet rounds box edges by their margin, so within a margin of a seam its sweeps would dip.
    void SurveyFloor(const glm::vec3& center, const glm::vec3& motion, const glm::vec3& low,
                     const glm::vec3& high, RegionCandidates& candidates) {
        if (candidates.count > candidates.found.size()) {
            return;
        }
        std::vector<Rect>& footprints = scratch_.footprints;
        std::vector<Rect>& flats = scratch_.flats;
        footprints.clear();
        flats.clear();
        floors_.clear();
        for (std::size_t i = 0; i < candidates.count; ++i) {
            const btCollisionObject& object = *candidates.found[i];
            const detail::Binding* binding = impl_.BindingOf(&object);
            if (binding == nullptr || binding->collider->isTrigger() ||
                object.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {
                return;
            }
            const btTransform& pose = object.getWorldTransform();
            const btMatrix3x3& basis = pose.getBasis();
            if (std::abs(std::abs(basis[0][0]) - 1.0f) > 1e-6f ||
                std::abs(std::abs(basis[1][1]) - 1.0f) > 1e-6f ||
                std::abs(std::abs(basis[2][2]) - 1.0f) > 1e-6f || basis[1][1] < 0.0f) {
                return;
            }
            const auto* box = static_cast<const btBoxShape*>(object.getCollisionShape());
            const btVector3 half = box->getHalfExtentsWithMargin();
            const float margin = static_cast<float>(box->getMargin());
            const glm::vec3 origin = ToGlm(pose.getOrigin());
            const float top = origin.y + static_cast<float>(half.y());
            if (i > 0 && std::abs(top - groundTop_) > 1e-6f) {
                return;
            }
            groundTop_ = top;
            if (center.y - halfHeight_ - top < -kPenetrationSlop) {
                return;
            }
            const float hx = static_cast<float>(half.x());
            const float hz = static_cast<float>(half.z());
            footprints.push_back({origin.x - hx, origin.z - hz, origin.x + hx, origin.z + hz});
            const float inset = margin + 1e-4f;
            flats.push_back(
                {origin.x - hx + inset, origin.z - hz + inset, origin.x + hx - inset, origin.z + hz - inset});
            floors_.push_back({binding->collider, origin - ToGlm(half) + margin,
                               origin + ToGlm(half) - margin, margin, flats.back()});
        }
        const float reach = glm::length(glm::vec2(motion.x, motion.z));
        if (!Covers(footprints, {low.x, low.z, high.x, high.z}, scratch_.uncovered, scratch_.remainder) ||
            !Covers(flats, {center.x - reach, center.z - reach, center.x + reach, center.z + reach},
                    scratch_.uncovered, scratch_.remainder)) {
            floors_.clear();
            return;
        }
        mode_ = Mode::Floor;
    }

    // The floor box whose flat top is under `center`.
    Collider* FloorUnder(const glm::vec3& center) const {
        for (const FloorBox& floor : floors_) {
            if (center.x >= floor.flat.x0 && center.x <= floor.flat.x1 && center.z >= floor.flat.z0 &&
                center.z <= floor.flat.z1) {
                return floor.collider;
            }
        }
        return floors_.front().collider;
    }

    // The broadphase's box test: the tree of moving colliders is walked, the fixed tree's colliders around
    // this controller come from its cache while the fixed tree is unchanged and the box lies inside it.
    void Query(const btVector3& low, const btVector3& high, RegionCandidates& candidates) {
        btDbvtBroadphase& broadphase = *impl_.broadphase;
        detail::RegionCache& cache = binding_.region;
        const btVector3 slack(kRegionCacheSlack, kRegionCacheSlack, kRegionCacheSlack);
        const bool inside = low.x() >= cache.low.x() && low.y() >= cache.low.y() &&
                            low.z() >= cache.low.z() && high.x() <= cache.high.x() &&
                            high.y() <= cache.high.y() && high.z() <= cache.high.z();
        if (cache.epoch != impl_.fixedEpoch || !inside) {
            cache.low = low - slack;
            cache.high = high + slack;
            cache.epoch = impl_.fixedEpoch;
            cache.overflowed = false;
            cache.objects.clear();
            detail::ForEachLeaf(broadphase.m_sets[1], btDbvtVolume::FromMM(cache.low, cache.high),
                                scratch_.pending, [&cache](const btDbvtNode* leaf) {
                                    if (cache.objects.size() == cache.objects.capacity()) {
                                        cache.overflowed = true;
                                        return;
                                    }
                                    cache.objects.push_back(static_cast<const btCollisionObject*>(
                                        static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject));
                                });
        }
        const auto process = [&candidates](const btDbvtNode* leaf) {
            candidates.process(static_cast<const btBroadphaseProxy*>(leaf->data));
        };
        detail::ForEachLeaf(broadphase.m_sets[0], btDbvtVolume::FromMM(low, high), scratch_.pending, process);
        if (cache.overflowed) {
            // The same leaves in the same order as the cache would give: a walk keeps the tree's order.
            detail::ForEachLeaf(broadphase.m_sets[1], btDbvtVolume::FromMM(low, high), scratch_.pending,
                                process);
            return;
        }
        for (const btCollisionObject* object : cache.objects) {
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            if (TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) {
                candidates.process(proxy);
            }
        }
    }

    void Place(const glm::vec3& center) { object_.setWorldTransform(Upright(center)); }

    // Pushes the capsule out of what it overlaps and notes what it already touches.
    glm::vec3 Recover(glm::vec3 center) {
        if (mode_ != Mode::Bullet) {
            Place(center);
            if (mode_ == Mode::Ground && GroundGap(center) < skin_) {
                Note({ground_, {center.x, groundTop_, center.z}, kUp, moveDirection_, 0.0f});
                touching_ = touching_ | Classify(kUp);
            }
            if (mode_ == Mode::Floor) {
                // Distances from the lower cap's centre to each box, rounded by its margin as Bullet's are.
                const auto* capsule = static_cast<const btCapsuleShape*>(shape_);
                const float radius = static_cast<float>(capsule->getRadius());
                const glm::vec3 cap = center - kUp * (halfHeight_ - radius);
                for (const FloorBox& floor : floors_) {
                    const glm::vec3 nearest = glm::clamp(cap, floor.coreLow, floor.coreHigh);
                    const glm::vec3 away = cap - nearest;
                    const float length = glm::length(away);
                    if (length < kEpsilon || length - floor.margin - radius >= skin_) {
                        continue;
                    }
                    const glm::vec3 normal = away / length;
                    Note({floor.collider, nearest + normal * floor.margin, normal, moveDirection_, 0.0f});
                    touching_ = touching_ | Classify(normal);
                }
            }
            return center;
        }
        for (int i = 0; i < kRecoverIterations; ++i) {
            Place(center);
            ControllerContacts callback(impl_, object_, root_, 2.0f * skin_, scratch_.touches);
            impl_.world->contactTest(&object_, callback);
            const TouchPoint* deepest = nullptr;
            for (const auto& c : callback.contacts) {
                if (c.distance < skin_) {
                    Note({c.collider, c.point, c.normal, moveDirection_, 0.0f});
                    touching_ = touching_ | Classify(c.normal);
                }
                if (deepest == nullptr || c.distance < deepest->distance) {
                    deepest = &c;
                }
            }
            if (deepest == nullptr || deepest->distance >= -1e-4f) {
                break;
            }
            center += deepest->normal * (-deepest->distance);
        }
        return center;
    }

    // Sweeps from `center` along `motion` (probing a skin further); returns the distance moved, keeping a
    // skin from what it met, and the contact when it met something within reach.
    float Sweep(glm::vec3& center, const glm::vec3& motion, Contact& contact, bool& hit) {
        hit = false;
        const float length = glm::length(motion);
        if (length < kEpsilon) {
            return 0.0f;
        }
        const glm::vec3 dir = motion / length;
        const float reach = length + skin_;
        if (mode_ != Mode::Bullet) {
            float moved = length;
            float reached = 1.0f;
            // Bullet's cast stops within a millimetre of contact and never meets a face it moves along.
            if ((mode_ == Mode::Ground || mode_ == Mode::Floor) && dir.y < 0.0f) {
                const float gap = GroundGap(center);
                const float fraction = gap <= kCastTolerance ? 0.0f : gap / -dir.y / reach;
                if (fraction < 1.0f) {
                    const float distance = fraction * reach;
                    moved = std::clamp(distance - skin_, 0.0f, length);
                    hit = true;
                    reached = fraction;
                    const glm::vec3 at = center + dir * distance;
                    contact = {mode_ == Mode::Floor ? FloorUnder(center) : ground_,
                               {at.x, groundTop_, at.z},
                               kUp,
                               moveDirection_,
                               moved};
                }
            }
            if (!triggers_.empty()) {
                SweepTriggers(center, dir, reach, reached);
            }
            center += dir * moved;
            return moved;
        }
        ControllerSweep callback(impl_, object_, root_, ToBt(dir), scratch_.crossed);
        const btTransform from = Upright(center);
        const btTransform to = Upright(center + dir * reach);
        impl_.world->convexSweepTest(shape_, from, to, callback, 0.0f);
        float moved = length;
        if (callback.hit.collider != nullptr) {
            const float distance = static_cast<float>(callback.m_closestHitFraction) * reach;
            moved = std::clamp(distance - skin_, 0.0f, length);
            hit = true;
            contact = callback.hit;
            contact.moveDirection = moveDirection_;
            contact.moveLength = moved;
        }
        NoteSwept(callback.triggers, hit ? static_cast<float>(callback.m_closestHitFraction) : 1.0f);
        center += dir * moved;
        return moved;
    }

    // Casts the capsule against each trigger in reach, as Bullet's sweep would against all of them.
    void SweepTriggers(const glm::vec3& center, const glm::vec3& dir, float reach, float reached) {
        const btTransform from = Upright(center);
        const btTransform to = Upright(center + dir * reach);
        btVector3 low, high, toLow, toHigh;
        shape_->getAabb(from, low, high);
        shape_->getAabb(to, toLow, toHigh);
        low.setMin(toLow);
        high.setMax(toHigh);
        ControllerSweep callback(impl_, object_, root_, ToBt(dir), scratch_.crossed);
        for (const btCollisionObject* trigger : triggers_) {
            const btBroadphaseProxy* proxy = trigger->getBroadphaseHandle();
            if (proxy != nullptr && TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) {
                btCollisionWorld::objectQuerySingle(shape_, from, to, const_cast<btCollisionObject*>(trigger),
                                                    trigger->getCollisionShape(),
                                                    trigger->getWorldTransform(), callback, 0.0f);
            }
        }
        NoteSwept(callback.triggers, reached);
    }

    // Triggers a sweep passed through before it stopped (at `reached`, a fraction of its reach) are reported
    // at the next step.
    void NoteSwept(const std::vector<std::pair<float, Collider*>>& triggers, float reached) {
        for (const auto& [fraction, trigger] : triggers) {
            if (fraction <= reached) {
                const auto key = detail::MakePair(controller_.InstanceId(), trigger->InstanceId());
                impl_.swept.emplace_back(key, key.a == controller_.InstanceId()
                                                  ? std::pair<Collider*, Collider*>{&controller_, trigger}
                                                  : std::pair<Collider*, Collider*>{trigger, &controller_});
            }
        }
    }

    CollisionFlags Classify(const glm::vec3& normal) const {
        if (normal.y >= cosSlope_ - 1e-4f) {
            return CollisionFlags::Below;
        }
        if (normal.y <= -0.5f) {
            return CollisionFlags::Above;
        }
        return CollisionFlags::Sides;
    }

    // Collide and slide along the sideways part of the motion.
    glm::vec3 Slide(glm::vec3 center, glm::vec3 remaining, CollisionFlags& flags) {
        const glm::vec3 original = remaining;
        for (int i = 0; i < kSlideIterations && glm::length(remaining) > kEpsilon; ++i) {
            Contact contact;
            bool hit = false;
            const float length = glm::length(remaining);
            const glm::vec3 dir = remaining / length;
            const float moved = Sweep(center, remaining, contact, hit);
            if (!hit) {
                break;
            }
            Note(contact);
            const CollisionFlags side = Classify(contact.normal);
            flags = flags | side;
            glm::vec3 plane = contact.normal;
            if (side != CollisionFlags::Below) {
                // Too steep to walk on: a wall, whatever its tilt.
                plane.y = 0.0f;
                if (glm::length(plane) < 1e-3f) {
                    break;
                }
                plane = glm::normalize(plane);
            }
            const glm::vec3 rest = dir * (length - moved);
            remaining = rest - glm::dot(rest, plane) * plane;
            if (side != CollisionFlags::Below) {
                remaining.y = std::min(remaining.y, 0.0f);
            }
            if (glm::dot(remaining, original) <= 0.0f) {
                break;
            }
        }
        return center;
    }

    void Note(const Contact& contact) {
        auto same = std::find_if(contacts_.begin(), contacts_.end(),
                                 [&](const Contact& c) { return c.collider == contact.collider; });
        if (same == contacts_.end()) {
            contacts_.push_back(contact);
        }
    }

    const std::vector<Contact>& contacts() const { return contacts_; }
    // Sides already touched where the move started.
    CollisionFlags touching() const { return touching_; }

  private:
    enum class Mode { Bullet, Open, Ground, Floor };

    // Height of the capsule's lowest point above the ground plane.
    float GroundGap(const glm::vec3& center) const { return center.y - halfHeight_ - groundTop_; }

    PhysicsWorld::Impl& impl_;
    MoveScratch& scratch_;
    CharacterController& controller_;
    detail::Binding& binding_;
    btCollisionObject& object_;
    const btConvexShape* shape_;
    const core::Transform& root_;
    float skin_;
    float cosSlope_;
    glm::vec3 moveDirection_;
    std::vector<Contact>& contacts_;
    CollisionFlags touching_ = CollisionFlags::None;
    Mode mode_ = Mode::Bullet;
    float halfHeight_ = 0.0f;
    Collider* ground_ = nullptr;
    float groundTop_ = 0.0f;
    std::vector<FloorBox>& floors_;
    // Triggers within the move's reach, when the sweeps are answered without Bullet.
    std::vector<const btCollisionObject*>& triggers_;
};

}  // namespace

CollisionFlags PhysicsWorld::Move(CharacterController& controller, const glm::vec3& motion) {
    detail::Binding* binding = controller.binding_;
    if (binding == nullptr || !binding->object) {
        return CollisionFlags::None;
    }
    if (controller.moving_) {
        core::Log().error("CharacterController.Move on '{}' called from inside its own hit callback; ignored",
                          controller.gameObject().name());
        return CollisionFlags::None;
    }
    impl_->PlaceNewStatics();
    impl_->SyncBinding(*binding);
    core::Transform& transform = controller.transform();
    const glm::vec3 origin = transform.position();
    const glm::vec3 offset =
        glm::vec3(transform.localToWorldMatrix() * glm::vec4(controller.center(), 1.0f)) - origin;
    const float length = glm::length(motion);
    const ScratchLease lease;
    MoveScratch& scratch = lease.scratch();
    Mover mover(*impl_, scratch, controller, *binding, length > kEpsilon ? motion / length : glm::vec3(0.0f));

    const float vertical = motion.y;
    const glm::vec3 side(motion.x, 0.0f, motion.z);
    const float stepUp = glm::length(side) > kEpsilon ? std::max(controller.stepOffset(), 0.0f) : 0.0f;
    mover.Survey(origin + offset, motion, stepUp);
    const glm::vec3 recovered = mover.Recover(origin + offset);

    // Up by the step offset (and any upward motion), sideways with sliding, then back down.
    auto attempt = [&](float lift, glm::vec3& center, CollisionFlags& flags) {
        center = recovered;
        flags = CollisionFlags::None;
        Contact contact;
        bool hit = false;
        float lifted = 0.0f;
        const float upward = std::max(vertical, 0.0f) + lift;
        if (upward > 0.0f) {
            const float moved = mover.Sweep(center, kUp * upward, contact, hit);
            if (hit) {
                mover.Note(contact);
                flags = flags | CollisionFlags::Above;
            }
            lifted = std::max(0.0f, moved - std::max(vertical, 0.0f));
        }
        center = mover.Slide(center, side, flags);
        const float downward = std::max(-vertical, 0.0f) + lifted;
        CollisionFlags landed = CollisionFlags::None;
        if (downward > 0.0f) {
            mover.Sweep(center, -kUp * downward, contact, hit);
            if (hit) {
                mover.Note(contact);
                landed = mover.Classify(contact.normal);
                flags = flags | landed;
            }
        }
        return landed;
    };
    glm::vec3 center;
    CollisionFlags flags;
    const CollisionFlags landed = attempt(stepUp, center, flags);
    // Stepping up must not walk the controller up a slope too steep to climb.
    if (stepUp > 0.0f && landed != CollisionFlags::Below &&
        center.y > recovered.y + std::max(vertical, 0.0f) + 1e-3f) {
        attempt(0.0f, center, flags);
    }
    // Standing on something already touched at the start counts as ground too.
    if (HasFlag(mover.touching(), CollisionFlags::Below)) {
        flags = flags | CollisionFlags::Below;
    }

    mover.Place(center);
    impl_->UpdateBounds(*binding->object);
    transform.SetPosition(center - offset);
    binding->synced.Set(transform);
    const float dt = core::Time::deltaTime();
    controller.velocity_ = dt > 0.0f ? (transform.position() - origin) / dt : glm::vec3(0.0f);
    controller.flags_ = flags;

    const std::vector<Contact>& contacts = mover.contacts();
    if (contacts.empty()) {
        return flags;
    }
    // As GetComponents would list them, into a buffer: the receivers present when the callbacks begin.
    std::vector<IControllerHitReceiver*>& receivers = scratch.receivers;
    receivers.clear();
    for (const auto& behaviour : controller.gameObject().behaviours()) {
        if (auto* receiver = core::BehaviourCast<IControllerHitReceiver>(behaviour.get())) {
            receivers.push_back(receiver);
        }
    }
    controller.moving_ = true;
    for (const auto& c : contacts) {
        if (!impl_->IsRegistered(c.collider)) {
            continue;
        }
        ControllerColliderHit report;
        report.controller = &controller;
        report.collider = c.collider;
        report.point = c.point;
        report.normal = c.normal;
        report.moveDirection = c.moveDirection;
        report.moveLength = c.moveLength;
        for (IControllerHitReceiver* receiver : receivers) {
            try {
                receiver->OnControllerColliderHit(report);
            } catch (const std::exception& e) {
                core::Log().error("Exception in OnControllerColliderHit on '{}': {}",
                                  controller.gameObject().name(), e.what());
            } catch (...) {
                core::Log().error("Unknown exception in OnControllerColliderHit on '{}'",
                                  controller.gameObject().name());
            }
            if (!impl_->IsRegistered(c.collider)) {
                break;
            }
        }
    }
    controller.moving_ = false;
    return flags;
}

}  // namespace engine::physics

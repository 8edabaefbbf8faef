#pragma once

#include <engine/core/BlockPool.h>
#include <engine/physics/Collider.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/Rigidbody.h>

#include <engine/core/Transform.h>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::physics {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
            static_cast<float>(q.z())};
}

// Pose (position, rotation) and absolute scale of a world matrix.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};
Pose Decompose(const glm::mat4& m);

namespace detail {

// Broadphase groups: static colliders only meet moving things.
inline constexpr int kStaticGroup = 1;
inline constexpr int kMovingGroup = 2;
inline constexpr int kAllGroups = kStaticGroup | kMovingGroup;

// Tags in btCollisionObject::getUserIndex() telling what the user pointer is.
inline constexpr int kTagBinding = 1;
inline constexpr int kTagBody = 2;

struct BodyBinding;
struct Binding;

// Hears the changes of one transform for the colliders on it (through its mirror watcher slot), so that a
// step visits only the colliders whose transforms changed.
struct TransformWatch final : core::TransformWatcher {
    PhysicsWorld::Impl* impl = nullptr;
    // Null once the transform is deleted.
    core::Transform* transform = nullptr;
    std::vector<Binding*, core::PoolAllocator<Binding*>> bindings;
    // Listed in the world's `movedWatches` since the last sync.
    bool queued = false;

    void TransformChanged(core::Transform& changed) override;
    void TransformDeleted(core::Transform& deleted) override;
};

// The transform a Bullet object was last given. The version lets a step pass over unmoved transforms
// without reading or comparing their matrices.
struct SyncedTransform {
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};
    glm::mat4 matrix{0.0f};
    std::uint64_t version = kNone;

    void Reset() {
        matrix = glm::mat4(0.0f);
        version = kNone;
    }
    void Set(const core::Transform& transform) {
        version = transform.version();
        matrix = transform.localToWorldMatrix();
    }
};

// How a collider takes part in the world.
enum class BindingKind {
    Static,      // own static object
    Follower,    // own kinematic object that follows its transform (trigger or mesh on a rigid body)
    Controller,  // a character controller's own kinematic capsule
    BodyPart,    // a child shape of its rigid body's compound
};

// The sleeping colliders of the broadphase's fixed tree around a controller's last move, so that the next
// moves nearby need not walk that tree. Valid while the world's fixedEpoch is `epoch`.
struct RegionCache {
    btVector3 low{0.0f, 0.0f, 0.0f};
    btVector3 high{0.0f, 0.0f, 0.0f};
    std::uint64_t epoch = ~std::uint64_t{0};
    // The box held more statics than `objects` has room for: queries inside it walk the fixed tree instead
    // (a full cache would grow in a riding frame).
    bool overflowed = false;
    std::vector<const btCollisionObject*> objects;
};

struct Binding {
    Collider* collider = nullptr;
    std::int32_t id = 0;
    BindingKind kind = BindingKind::Static;
    // Instance id of the body or controller it moves with (0: none); pairs within one owner never count.
    std::int32_t owner = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    BodyBinding* body = nullptr;
    SyncedTransform synced;
    glm::vec3 scale{0.0f};
    RegionCache region;
    // The transform version the step's sync last looked at, and this collider's place in the sync order.
    std::uint64_t seen = SyncedTransform::kNone;
    std::uint32_t syncOrder = 0;
    TransformWatch* watch = nullptr;
    // Its bounds were brought to its pose since Bullet's last bounds pass (UpdateBounds).
    bool boundsFresh = false;
};

struct BodyBinding {
    Rigidbody* rigidbody = nullptr;
    std::int32_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> body;
    std::vector<Binding*> parts;
    SyncedTransform synced;
    bool compoundDirty = true;
};

// An unordered pair of colliders, keyed by their instance ids (smaller first).
struct PairKey {
    std::int32_t a = 0;
    std::int32_t b = 0;
    auto operator<=>(const PairKey&) const = default;
};
inline PairKey MakePair(std::int32_t x, std::int32_t y) {
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

using TouchList = std::vector<std::pair<PairKey, std::pair<Collider*, Collider*>>>;

// A trigger pair in contact; a side gets Exit only if it got Enter.
struct ActivePair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool aEntered = false;
    bool bEntered = false;
};

// The active trigger pairs, in key order: a sorted vector whose room outlives its entries, so a pair that
// enters or leaves costs no allocation (a map node each time did).
class ActivePairs {
  public:
    using Entry = std::pair<PairKey, ActivePair>;
    using iterator = std::vector<Entry>::iterator;

    ActivePairs() { entries_.reserve(64); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    void Reserve(std::size_t count) { entries_.reserve(count); }
    bool contains(const PairKey& key) const {
        const auto it = Find(key);
        return it != entries_.end() && it->first == key;
    }
    ActivePair& operator[](const PairKey& key) {
        auto it = entries_.begin() + (Find(key) - entries_.cbegin());
        if (it == entries_.end() || it->first != key) {
            it = entries_.emplace(it, key, ActivePair{});
        }
        return it->second;
    }
    std::size_t erase(const PairKey& key) {
        const auto it = Find(key);
        if (it == entries_.end() || it->first != key) {
            return 0;
        }
        entries_.erase(it);
        return 1;
    }
    iterator erase(iterator it) { return entries_.erase(it); }

  private:
    std::vector<Entry>::const_iterator Find(const PairKey& key) const {
        return std::lower_bound(entries_.begin(), entries_.end(), key,
                                [](const Entry& entry, const PairKey& k) { return entry.first < k; });
    }

    std::vector<Entry> entries_;
};

}  // namespace detail

// Makes the calling thread's buffers for controller moves, so that the first move of a ride does not.
void PrepareMoveScratch();

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& settings);
    ~Impl();

    PhysicsSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    // Collider insertions since the broadphase tree of moving colliders was last rebuilt (AddOwnObject).
    static constexpr int kRebalanceEvery = 256;
    int insertsSinceRebalance = 0;
    // Statics added since the fixed tree was last rebuilt (AddStaticProxy). A level adds thousands one after
    // another along a line: inserted one by one they grow a chain that each insertion walks, and rebuilding
    // the tree every so often to cut it costs the square of the level's size. So new statics wait as leaves
    // outside the tree (`newStatics`) until something reads the tree (`PlaceNewStatics`), and then join it
    // together: a few are inserted as before, a batch is built into a balanced tree with the rest.
    int staticsSinceRebalance = 0;
    std::vector<btDbvtNode*> newStatics;
    static constexpr int kRebalanceStaticsAtFrame = 32;
    // A batch of statics more than this many times the tree it joins is balanced on its own: the tree is not
    // rebuilt.
    static constexpr int kJoinedTreeShare = 8;
    // Bullet moves colliders that stood still for two steps into its fixed tree one insertion at a time,
    // which along a long level grows a deep chain that every sweep walks, and statics that start moving
    // (a level's spinning pick-ups in its first riding frame) into the other tree likewise; each tree is
    // rebuilt when it has grown by a quarter since it was last balanced.
    int fixedLeavesBalanced = 0;
    int movingLeavesBalanced = 0;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    // Pooled, as the watches below: a collider switched on in a riding frame (a springboard's wedge) should
    // not reach the heap for its records.
    std::unordered_map<std::int32_t, core::PoolPtr<detail::Binding>, std::hash<std::int32_t>,
                       std::equal_to<std::int32_t>,
                       core::PoolAllocator<std::pair<const std::int32_t, core::PoolPtr<detail::Binding>>>>
        bindings;
    std::unordered_map<std::int32_t, std::unique_ptr<detail::BodyBinding>> bodies;
    // Trigger pairs whose Enter was delivered and whose Exit was not.
    detail::ActivePairs active;
    // Controller-trigger contacts found by sweeps since the last step; the first noted of a pair counts.
    detail::TouchList swept;
    // A step's touching trigger pairs, sorted by key (the first found of a pair kept), and the pairs it
    // enters, keeps and leaves: kept between steps so a steady step allocates nothing.
    detail::TouchList touching;
    detail::TouchList enters;
    detail::TouchList stays;
    detail::TouchList exits;
    detail::TouchList sortScratch;
    // Trigger pairs the current step's narrowphase found touching (TouchTrigger).
    std::vector<std::pair<Collider*, Collider*>> touchingTriggers;
    // Lent to an Unregister for the colliders its collider leaves (a pick-up hidden in a riding frame); a
    // nested one, from an exit callback, finds it lent and takes its own.
    std::vector<Collider*> leftBehind;
    // Controllers registered so far; the pair lists keep room for them (RoomForController).
    std::size_t controllers = 0;
    void RoomForController();
    // The watches of the colliders' transforms. A sync visits the colliders of the `movedWatches` only (and
    // the `unwatched`, whose transform's mirror slot is taken by another world), in `syncOrder`: their place
    // in `syncSequence`, the order of `bindings` taken anew by a sync after colliders join, leave or change
    // kind, which visits them all. `syncMarks` has a bit per place, set for the colliders to visit.
    std::unordered_map<
        const core::Transform*, core::PoolPtr<detail::TransformWatch>, std::hash<const core::Transform*>,
        std::equal_to<const core::Transform*>,
        core::PoolAllocator<std::pair<const core::Transform* const, core::PoolPtr<detail::TransformWatch>>>>
        watches;
    std::vector<detail::TransformWatch*> movedWatches;
    std::vector<detail::Binding*> unwatched;
    std::vector<detail::Binding*> syncSequence;
    std::vector<std::uint64_t> syncMarks;
    bool syncOrderStale = true;
    std::array<std::uint32_t, 32> layerMasks;
    bool delivering = false;
    // Changes whenever what the broadphase's fixed tree holds may have changed (RegionCache).
    std::uint64_t fixedEpoch = 0;

    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    detail::Binding* BindingOf(const btCollisionObject* object) const;
    int LayerOf(const btCollisionObject* object) const;
    std::int32_t OwnerOf(const btCollisionObject* object) const;
    // Broadphase rule shared by the pair filter and the queries of controllers.
    bool MayTouch(const btCollisionObject* a, const btCollisionObject* b) const;
    bool LayerAllowed(int a, int b) const { return ((layerMasks[a & 31] >> (b & 31)) & 1u) != 0; }
    bool IsRegistered(const Collider* collider) const;

    // Refreshes an object's broadphase bounds (Bullet's updateSingleAabb), noting when that takes it out of
    // the fixed tree.
    void UpdateBounds(btCollisionObject& object);
    // The pending nodes of the walks for the pairs of a new or moved leaf (AddStaticProxy, UpdateBounds).
    std::vector<const btDbvtNode*> pairWalk;
    bool InFixedTree(const btCollisionObject& object) const;
    void SyncBinding(detail::Binding& binding);
    // Every collider's or only the moved ones', in the sync order.
    void SyncColliders();
    void Watch(detail::Binding& binding);
    void Unwatch(detail::Binding& binding);
    void SyncBody(detail::BodyBinding& body);
    void RebuildCompound(detail::BodyBinding& body);
    void ApplySettings(detail::BodyBinding& body);
    void AddOwnObject(detail::Binding& binding);
    // Puts a static straight into the broadphase's fixed tree, where Bullet would move it after two steps.
    void AddStaticProxy(btCollisionObject& added);
    void RemoveOwnObject(detail::Binding& binding);
    void RebalanceTrees();
    // Rebuilds the fixed tree once enough statics were put into it since it was balanced.
    void BalanceNewStatics(int atLeast);
    // Puts the statics waiting in `newStatics` into the fixed tree. Everything that reads or changes the
    // broadphase's trees, other than adding a static, calls it first.
    void PlaceNewStatics();
    bool IsNewStatic(const btDbvtProxy& proxy) const;
    void Classify(detail::Binding& binding);
    // The narrowphase of a broadphase pair. A trigger pair needs only whether its convex shapes touch: that
    // is answered by an overlap test (no contact manifold, no penetration depth) and noted in
    // touchingTriggers.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool TouchTrigger(const btBroadphasePair& pair, btCollisionDispatcher& dispatcher);
    void NoteTouching(const btCollisionObject* a, const btCollisionObject* b);
    void CollectTouching(detail::TouchList& touching);
    void Deliver(const detail::TouchList& touchingNow);
    void SendExit(Collider& leaving, Collider& other);
};

// Calls `method` on every ITriggerReceiver of `receiverSide`'s object (and its body's object) with `other`.
void NotifyTrigger(Collider& receiverSide, Collider& other, void (ITriggerReceiver::*method)(Collider&),
                   const char* name);

}  // namespace engine::physics

/*
 * Keeps each object's place in the hierarchy and its position, rotation and scale. The local
 * values are the stored truth; the world matrix and rotation are a cache that UpdateWorld rebuilds
 * on demand. Setters write local values and call MarkDirty, which marks the subtree, gives out new
 * versions and tells the watchers, while world setters first convert through the parent.
 * Everything rests on one rule: below a dirty transform, all are dirty. SetParent also moves
 * ownership of the GameObject between child lists and scene roots.
 */
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/SameBits.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>

#include "Lifecycle.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::core {
namespace {

// Values this close below 360 (float noise around 0) read as 0.
constexpr float kWrapEpsilon = 1e-4f;

// Brings an angle into the range from 0 up to 360: -90 becomes 270 and 370 becomes 10. An input of
// -0.00001 would wrap to almost 360, so the last test makes it 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    if (wrapped >= 360.0f - kWrapEpsilon) {
        wrapped = 0.0f;
    }
    return wrapped;
}

// Versions are unique process-wide, so a transform allocated where a deleted one lived cannot repeat one.
// Each thread takes them from its own block to keep the shared counter off the per-change path.
constexpr std::uint64_t kVersionBlock = 1 << 16;
std::atomic<std::uint64_t> gVersionBlocks{0};

// The first block handed out is 1 to 65536, so 0 is never given as a version. next and end both
// start at 0, which makes a thread's first call fetch a block.
std::uint64_t NextVersion() {
    thread_local std::uint64_t next = 0;
    thread_local std::uint64_t end = 0;
    if (next == end) {
        // Relaxed order is enough, as the blocks only have to differ and guard no other data.
        next = gVersionBlocks.fetch_add(kVersionBlock, std::memory_order_relaxed) + 1;
        end = next + kVersionBlock;
    }
    return next++;
}

// An angle of exactly +0 gives the identity with no trigonometry; angleAxis would return the same bits.
glm::quat AxisTurn(float radians, const glm::vec3& axis) {
    if (radians == 0.0f && !std::signbit(radians)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(radians, axis);
}

// A zero divisor gives 0 rather than infinity or NaN; SetParent relies on this when the new parent
// has a zero scale on some axis.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) {
        result[i] = b[i] == 0.0f ? 0.0f : a[i] / b[i];
    }
    return result;
}

}  // namespace

Transform::Transform(GameObject& owner) : gameObject_(&owner), version_(NextVersion()) {}

Transform::~Transform() {
    if (watcher_ != nullptr) {
        watcher_->TransformDeleted(*this);
    }
    if (mirrorWatcher_ != nullptr) {
        mirrorWatcher_->TransformDeleted(*this);
    }
}

// The product applies z first, then x, then y. ToEuler takes apart this same order, so the two
// must change together.
glm::quat Transform::Euler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = AxisTurn(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = AxisTurn(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = AxisTurn(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

// asin covers only -90 to 90, so the same rotation may come back as other angles: (120, 0, 0)
// returns as (60, 180, 180).
glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    // m = Ry * Rx * Rz; glm is column-major, so m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Clamped because rounding can push the sine just past 1, where asin gives NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: y and z turn about the same axis; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

void Transform::MarkDirty() {
    // A dirty transform's descendants are dirty too, so the walk stops there.
    if (dirty_) {
        return;
    }
    dirty_ = true;
    // Further changes share this version until a world read clears the flag, so a version does not
    // count the writes.
    version_ = NextVersion();
    if (watcher_ != nullptr) {
        watcher_->TransformChanged(*this);
    }
    if (mirrorWatcher_ != nullptr) {
        mirrorWatcher_->TransformChanged(*this);
    }
    for (auto& child : children_) {
        child->transform_.MarkDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!dirty_) {
        return;
    }
    // Builds translation * rotation * scale; scaling the columns of the rotation matrix equals
    // multiplying by the scale on the right.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    if (parent_ != nullptr) {
        // The parent comes first, up to the root. This way a clean transform never has a dirty
        // parent, which the early return in MarkDirty needs.
        parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        // Composed from rotations alone, because the matrix also carries scale.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

// Writing back the value a transform holds, bit for bit, is no change (its version and watcher stay quiet);
// -0 in place of +0 is one.
void Transform::SetLocalPosition(const glm::vec3& position) {
    if (SameBits(localPosition_, position)) {
        return;
    }
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalised before the comparison, so that it tests the value that would be stored.
    const glm::quat normalized = glm::normalize(rotation);
    if (SameBits(localRotation_, normalized)) {
        return;
    }
    localRotation_ = normalized;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    if (SameBits(localScale_, scale)) {
        return;
    }
    localScale_ = scale;
    MarkDirty();
}

// One MarkDirty covers both values, so watchers hear of a combined move once.
void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    const glm::quat normalized = glm::normalize(rotation);
    if (SameBits(localPosition_, position) && SameBits(localRotation_, normalized)) {
        return;
    }
    localPosition_ = position;
    localRotation_ = normalized;
    MarkDirty();
}

glm::vec3 Transform::position() const {
    UpdateWorld();
    return glm::vec3(localToWorld_[3]);
}

// Under an unrotated, unscaled parent at x = 10, a world x of 12 is stored as local 2.
void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    if (parent_ == nullptr) {
        SetLocalPositionAndRotation(position, rotation);
        return;
    }
    SetLocalPositionAndRotation(parent_->InverseTransformPoint(position),
                                glm::inverse(parent_->rotation()) * rotation);
}

// Multiplies the scales axis by axis and ignores any rotation between them: parent 2 and child 3
// give 6.
glm::vec3 Transform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

const glm::mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

// Uses rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Euler(eulerDegrees));
    } else {
        SetRotation(Euler(eulerDegrees) * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    const float length = glm::length(axis);
    if (length == 0.0f) {
        return;
    }
    // angleAxis expects a unit axis, so the length is divided out.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), axis / length);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

// For Self the offset is rotated but not scaled, so a step of 1 covers one world unit even on a
// scaled object.
void Transform::Translate(const glm::vec3& translation, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 offset = target - position();
    const float distance = glm::length(offset);
    if (distance < 1e-6f) {
        return;
    }
    const glm::vec3 forwardAxis = offset / distance;
    glm::vec3 rightAxis = glm::cross(worldUp, forwardAxis);
    if (glm::length(rightAxis) < 1e-6f) {
        // Looking along worldUp: any right axis perpendicular to forward will do.
        rightAxis = glm::cross(
            std::abs(forwardAxis.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f),
            forwardAxis);
    }
    rightAxis = glm::normalize(rightAxis);
    const glm::vec3 upAxis = glm::cross(forwardAxis, rightAxis);
    // The columns are where local x, y and z end up, so +z points at the target. Looking straight
    // up with worldUp at +y, the fallback above gives right = -x and up = +z.
    SetRotation(glm::quat_cast(glm::mat3(rightAxis, upAxis, forwardAxis)));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.position(), worldUp);
}

// Gives the list that owns this GameObject; its order is the sibling order.
std::vector<std::unique_ptr<GameObject>>& Transform::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : gameObject_->scene_->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf counts a transform as its own child, so parenting to itself is refused too. A
    // cycle would make the walks up the parents endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log().error("[Transform] Cannot make '{}' a child of its own descendant '{}'", gameObject_->name(),
                    parent->gameObject_->name());
        return;
    }
    // Read before the move, since they depend on the old parent. The reads also leave this
    // transform clean; on a dirty one the MarkDirty below would return at once and tell no
    // watcher.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(),
                           [this](const std::unique_ptr<GameObject>& o) { return o.get() == gameObject_; });
    // Ownership is taken out first, because erasing the entry would otherwise delete the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    // An object detached to no parent stays in its present scene and becomes a root there.
    Scene& scene = parent != nullptr ? *parent->gameObject_->scene_ : *gameObject_->scene_;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(owned));
    } else {
        scene.roots_.push_back(std::move(owned));
    }
    parent_ = parent;
    if (gameObject_->scene_ != &scene) {
        detail::Lifecycle::AssignScene(*gameObject_, scene);
    }

    // Written straight to the fields, leaving one MarkDirty for all three. A world scale of 6
    // under a parent of scale 2 becomes local 3. Without worldPositionStays the local values stay,
    // and the object shifts with its new parent.
    if (worldPositionStays) {
        if (parent != nullptr) {
            localPosition_ = parent->InverseTransformPoint(worldPosition);
            localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * worldRotation);
            localScale_ = SafeDivide(worldScale, parent->lossyScale());
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    // The new parent can change whether the subtree is active. Without a current engine the hooks
    // are left alone.
    if (Engine* engine = Engine::TryCurrent()) {
        engine->lifecycle().RefreshHierarchy(*gameObject_);
    }
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::GetChild(std::size_t index) const {
    return children_.at(index)->transform_;
}

// Walks down one name at a time, taking the first direct child that matches. Empty segments are
// skipped, so "/a//b/" equals "a/b"; a path without names gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        const Transform* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name() == segment) {
                next = &child->transform_;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

std::size_t Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == gameObject_) {
            return i;
        }
    }
    return 0;
}

// An index past the end means last. Sibling order does not enter the world values, so nothing is
// marked dirty.
void Transform::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    const std::size_t from = GetSiblingIndex();
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from < to) {
        // Moving from 0 to 2 turns [A, B, C, D] into [B, C, A, D].
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        // Moving from 3 to 1 turns [A, B, C, D] into [A, D, B, C].
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(Siblings().size() - 1);
}

}  // namespace engine::core

/*
 * Turns collider settings into Bullet shapes and keeps the physics world informed when they
 * change. Setters store the raw value and, where the shape depends on it, call ShapeChanged, which
 * passes the news to the world the collider belongs to; CreateShape then applies scale and minimum
 * sizes, so the getters still return what was set. Mesh data is shared between the collider and
 * the shapes built from it. Character moves are handed to the world, with SimpleMove adding
 * gravity and a fall speed kept between calls.
 */
#include "WorldImpl.h"

#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/CharacterController.h>
#include <engine/physics/MeshCollider.h>
#include <engine/physics/SphereCollider.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Shapes thinner than this are widened to it; Bullet misbehaves with degenerate extents.
constexpr float kMinExtent = 1e-3f;

// Compares magnitudes, so a mirrored scale still gives a positive size: -2 and 1 give 2.
float Largest(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

bool LogOnceWithoutWorld() {
    // The flag lasts for the whole process, so only the first collider enabled without a world is
    // reported.
    static bool logged = false;
    if (!logged) {
        logged = true;
        core::Log().warn("A collider or rigid body became active with no physics world; it stays inert");
    }
    return false;
}

}  // namespace

// ---- Collider ----

Collider::~Collider() {
    // The derived part is already destroyed here, so Unregister must not depend on CreateShape or
    // on a derived canBeDynamic.
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

void Collider::OnEnable() {
    if (auto* world = PhysicsWorld::Current()) {
        world->Register(*this);
    } else {
        LogOnceWithoutWorld();
    }
}

void Collider::OnDisable() {
    // Leaves the world it joined, not PhysicsWorld::Current(), which may be a newer one by now.
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ != trigger) {
        isTrigger_ = trigger;
        ShapeChanged();
    }
}

void Collider::ShapeChanged() {
    if (world_ != nullptr) {
        world_->ShapeChanged(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    auto* body = GetComponentInParent<Rigidbody>();
    // A disabled or inactive body gives null; the search does not go on to another body further
    // up.
    return body != nullptr && body->isActiveAndEnabled() ? body : nullptr;
}

// ---- primitives ----

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    // Bullet boxes take half extents. Size (2, 0, 4) at scale (1, 1, -1) gives (1, 0.001, 2), and
    // the margin below then shrinks to 0.0005.
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(kMinExtent));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // The default margin would round off small boxes.
    shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    // A Bullet sphere has a single radius, so uneven scale cannot be followed per axis: radius 0.5
    // at scale (1, -3, 2) becomes 1.5.
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * s, kMinExtent));
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    direction_ = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const int axis = static_cast<int>(direction_);
    // The two axes other than the capsule's own, wrapping round: for Y (1) they are 2 and 0, that
    // is z and x.
    const float across = Largest(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(std::abs(radius_) * across, kMinExtent);
    // Bullet's capsule height excludes the caps, so two radii come off. With height 2, radius 0.5,
    // axis Y and scale (1, 2, 3), r is 1.5 and the cylinder is 4 - 3 = 1. When the caps alone
    // exceed the height, it stops at 0 and the capsule becomes a sphere.
    const float cylinder = std::max(std::abs(height_ * scale[axis]) - 2.0f * r, 0.0f);
    switch (direction_) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        case Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

// ---- mesh ----

namespace detail {

// The Bullet shape points into triangles without owning it, so shape must stay declared after it:
// members are destroyed in reverse order. Both pointers are null for an empty mesh.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

}  // namespace detail

namespace {

// Keeps the shared unscaled mesh alive as long as a scaled view of it exists.
struct ScaledMeshShape : btScaledBvhTriangleMeshShape {
    // The base is initialised before the member, so m is still valid when its shape is read and is
    // moved from only afterwards.
    ScaledMeshShape(std::shared_ptr<detail::TriangleMesh> m, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(m->shape.get(), scale), mesh(std::move(m)) {}
    std::shared_ptr<detail::TriangleMesh> mesh;
};

}  // namespace

MeshCollider::MeshCollider() : mesh_(std::make_shared<detail::TriangleMesh>()) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    const bool inRange =
        std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < vertices.size(); });
    // Checked before anything is moved or replaced, so a refused call leaves the old mesh intact.
    // Seven indices fail since 7 % 3 is 1; an empty list passes.
    if (indices.size() % 3 != 0 || !inRange) {
        core::Log().error(
            "MeshCollider on '{}': {} indices for {} vertices do not form triangles; mesh unchanged",
            gameObject().name(), indices.size(), vertices.size());
        return;
    }
    // Builds a new mesh instead of editing the current one, because existing scaled shapes may
    // still hold the old data.
    auto mesh = std::make_shared<detail::TriangleMesh>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    if (!mesh->indices.empty()) {
        mesh->triangles = std::make_unique<btTriangleMesh>();
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            mesh->triangles->addTriangle(ToBt(mesh->vertices[mesh->indices[i]]),
                                         ToBt(mesh->vertices[mesh->indices[i + 1]]),
                                         ToBt(mesh->vertices[mesh->indices[i + 2]]));
        }
        mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->triangles.get(), true);
    }
    // Must precede ShapeChanged, so that a shape rebuilt from there sees the new mesh.
    mesh_ = std::move(mesh);
    ShapeChanged();
}

// The reference points into the current mesh and must not be kept across SetMesh, which may free
// it.
const std::vector<glm::vec3>& MeshCollider::vertices() const {
    return mesh_->vertices;
}
const std::vector<std::uint32_t>& MeshCollider::indices() const {
    return mesh_->indices;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
    // With no triangles there is no base shape to scale, so an empty shape stands in.
    if (!mesh_->shape) {
        return std::make_unique<btEmptyShape>();
    }
    return std::make_unique<ScaledMeshShape>(mesh_, ToBt(glm::abs(scale)));
}

// ---- character controller ----

void CharacterController::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

// This and the next two setters skip ShapeChanged because CreateShape does not use their values.
void CharacterController::SetStepOffset(float offset) {
    stepOffset_ = std::max(offset, 0.0f);
}
void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f);
}
void CharacterController::SetSkinWidth(float width) {
    skinWidth_ = std::max(width, 1e-4f);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const glm::vec3& scale) const {
    const float r = std::max(std::abs(radius_) * Largest(scale.x, scale.z), kMinExtent);
    // The capsule is always built along Y. The default height 2 and radius 0.5 at unit scale give
    // a cylinder of 1.
    const float cylinder = std::max(std::abs(height_ * scale.y) - 2.0f * r, 0.0f);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    if (world_ == nullptr) {
        return CollisionFlags::None;
    }
    return world_->Move(*this, motion);
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
    return SimpleMove(speed, core::Time::deltaTime());
}

bool CharacterController::SimpleMove(const glm::vec3& speed, float deltaTime) {
    if (world_ == nullptr) {
        return false;
    }
    const glm::vec3 origin = transform().position();
    // Gravity is added before the move, so even a grounded controller presses down a little and
    // finds the ground again. From rest, at -9.81 and 0.02 s, the fall speed is -0.1962 and the
    // drop 0.003924.
    fallSpeed_ += world_->gravity().y * deltaTime;
    const CollisionFlags flags =
        Move(glm::vec3(speed.x * deltaTime, fallSpeed_ * deltaTime, speed.z * deltaTime));
    // Measured from the distance really covered, so sliding or being blocked shows up here; the
    // test avoids dividing by zero.
    velocity_ = deltaTime > 0.0f ? (transform().position() - origin) / deltaTime : glm::vec3(0.0f);
    // Only contact on the side the controller is heading for stops it: ground while falling, or a
    // ceiling while rising under upward gravity.
    if ((HasFlag(flags, CollisionFlags::Below) && fallSpeed_ < 0.0f) ||
        (HasFlag(flags, CollisionFlags::Above) && fallSpeed_ > 0.0f)) {
        fallSpeed_ = 0.0f;
    }
    return isGrounded();
}

// ---- hit reports ----

core::GameObject& ControllerColliderHit::gameObject() const {
    // This and the two accessors below dereference collider unchecked, so it must be set first;
    // its default is null.
    return collider->gameObject();
}
core::Transform& ControllerColliderHit::transform() const {
    return collider->transform();
}
Rigidbody* ControllerColliderHit::rigidbody() const {
    return collider->attachedRigidbody();
}

}  // namespace engine::physics

/*
 * Keeps a body's settings and starting motion on the component and passes them to a Bullet body
 * while a physics world holds it. Enabling registers with the current world, and disabling or
 * destruction unregisters. Setting changes are stored first and then announced to the world, while
 * velocities, pushes and wake-ups go straight to the Bullet body. Outside a world, settings and
 * velocities are still stored, but pushes are dropped.
 */
#include "WorldImpl.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

namespace engine::physics {

namespace {

// The awake body that forces push, or null for a kinematic body or one outside a world.
btRigidBody* PushedBody(detail::BodyBinding* binding, bool kinematic) {
    if (binding == nullptr || kinematic) {
        return nullptr;
    }
    // Bullet does not integrate a sleeping body, so without waking it first the push would not
    // move it.
    binding->body->activate(true);
    return binding->body.get();
}

// A push either lasts the next step or changes the motion at once; an Acceleration or VelocityChange is
// scaled by the body's resistance (mass, or inertia for a turn), so its effect does not depend on it.
struct Push {
    bool instant;
    bool massFree;
};

constexpr Push PushOf(ForceMode mode) {
    return {mode == ForceMode::Impulse || mode == ForceMode::VelocityChange,
            mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange};
}

}  // namespace

Rigidbody::~Rigidbody() {
    LeaveWorld();
}

void Rigidbody::OnEnable() {
    if (auto* world = PhysicsWorld::Current()) {
        world->Register(*this);
    }
}

void Rigidbody::OnDisable() {
    LeaveWorld();
}

void Rigidbody::LeaveWorld() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

// The value is stored before the world is told, so the world finds the new one on the component;
// with no world, storing it is all that happens.
template <typename T>
void Rigidbody::Change(T& setting, T value) {
    setting = value;
    if (world_ != nullptr) {
        world_->SettingsChanged(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with zero and negatives.
    if (!(mass > 0.0f)) {
        core::Log().error("Rigidbody on '{}': mass must be above 0, got {}", gameObject().name(), mass);
        return;
    }
    Change(mass_, mass);
}

void Rigidbody::SetKinematic(bool kinematic) {
    Change(isKinematic_, kinematic);
}

void Rigidbody::SetUseGravity(bool use) {
    Change(useGravity_, use);
}

void Rigidbody::SetDrag(float drag) {
    Change(drag_, drag);
}

void Rigidbody::SetAngularDrag(float drag) {
    Change(angularDrag_, drag);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    Change(constraints_, constraints);
}

glm::vec3 Rigidbody::velocity() const {
    // In a world the simulated velocity is the answer, since velocity_ holds only the last value
    // set here.
    return binding_ != nullptr ? ToGlm(binding_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    if (binding_ != nullptr) {
        binding_->body->setLinearVelocity(ToBt(velocity));
        binding_->body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return binding_ != nullptr ? ToGlm(binding_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    angularVelocity_ = velocity;
    if (binding_ != nullptr) {
        binding_->body->setAngularVelocity(ToBt(velocity));
        binding_->body->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* body = PushedBody(binding_, isKinematic_);
    if (body == nullptr) {
        return;
    }
    const Push push = PushOf(mode);
    // Bullet divides by mass, so multiplying first cancels it: an Acceleration of 3 on a mass of 2
    // becomes a force of 6, which again accelerates the body by 3.
    const btVector3 applied = ToBt(push.massFree ? force * mass_ : force);
    if (push.instant) {
        body->applyCentralImpulse(applied);
    } else {
        body->applyCentralForce(applied);
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* body = PushedBody(binding_, isKinematic_);
    if (body == nullptr) {
        return;
    }
    const Push push = PushOf(mode);
    // Inverting the world-space inverse inertia gives the inertia tensor, which turns a wanted
    // angular acceleration or velocity change into the torque or impulse producing it.
    const btVector3 applied =
        push.massFree ? body->getInvInertiaTensorWorld().inverse() * ToBt(torque) : ToBt(torque);
    if (push.instant) {
        body->applyTorqueImpulse(applied);
    } else {
        body->applyTorque(applied);
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    transform().SetPosition(position);
    // Must follow the transform write, as the sync works from the transform's pose.
    SyncBody();
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    transform().SetRotation(rotation);
    SyncBody();
}

void Rigidbody::SyncBody() {
    // Only world_ is tested, so binding_ must be set whenever world_ is.
    if (world_ != nullptr) {
        world_->impl_->SyncBody(*binding_);
    }
}

bool Rigidbody::isSleeping() const {
    return binding_ != nullptr && !binding_->body->isActive();
}

void Rigidbody::WakeUp() {
    if (binding_ != nullptr) {
        binding_->body->activate(true);
    }
}

}  // namespace engine::physics

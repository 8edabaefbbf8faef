/*
 * Keeps a component's settings and velocities in its own fields and passes them to a Bullet body
 * while one is bound. Enabling registers the component with the current world, and disabling or
 * destroying it unregisters it. Setters store the field first, then notify the world or write to
 * the body, so they also work before registration. Forces and torques have no such stored copy and
 * are dropped without a body.
 */
#include "WorldImpl.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

namespace engine::physics {

// BodyBinding holds a raw Rigidbody pointer, so a component still registered must leave the world
// before its memory goes.
Rigidbody::~Rigidbody() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

void Rigidbody::OnEnable() {
    if (auto* world = PhysicsWorld::Current()) {
        world->Register(*this);
    }
}

// Leaves through world_ rather than PhysicsWorld::Current(), which may by then be another world or
// null.
void Rigidbody::OnDisable() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

void Rigidbody::SettingsChanged() {
    if (world_ != nullptr) {
        world_->SettingsChanged(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives; the
    // old mass then stays.
    if (!(mass > 0.0f)) {
        core::Log().error("Rigidbody on '{}': mass must be above 0, got {}", gameObject().name(), mass);
        return;
    }
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

// The body's value wins while bound, since simulation changes it without updating velocity_.
glm::vec3 Rigidbody::velocity() const {
    return binding_ != nullptr ? ToGlm(binding_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    if (binding_ != nullptr) {
        binding_->body->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so without the wake-up the new velocity would have
        // no effect.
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
    if (binding_ == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& body = *binding_->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: with mass 2, an
            // acceleration of 3 becomes force 6, and 6 / 2 gives 3 again.
            body.applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            // An impulse changes the velocity at once, whereas forces add up until the next step
            // integrates them.
            body.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(ToBt(force * mass_));
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (binding_ == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& body = *binding_->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // Inverting the world-space inverse inertia gives the inertia tensor, the rotational
            // counterpart of mass_. About a principal axis with inertia 4, an angular acceleration
            // of 3 needs torque 12.
            body.applyTorque(body.getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            body.applyTorqueImpulse(body.getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // SyncBody receives only the binding, so the new pose must already be in the transform.
    transform().SetPosition(position);
    if (world_ != nullptr) {
        world_->impl_->SyncBody(*binding_);
    }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    transform().SetRotation(rotation);
    if (world_ != nullptr) {
        world_->impl_->SyncBody(*binding_);
    }
}

bool Rigidbody::isSleeping() const {
    // A body that is merely about to fall asleep still counts as active; an unbound one is never
    // asleep.
    return binding_ != nullptr && !binding_->body->isActive();
}

void Rigidbody::WakeUp() {
    if (binding_ != nullptr) {
        binding_->body->activate(true);
    }
}

}  // namespace engine::physics

#pragma once

#include <engine/core/Behaviour.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine::physics {

class PhysicsWorld;
namespace detail {
struct BodyBinding;
}

// Axes a rigid body may not move along or turn about (values as a game engine user knows them).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bits)) != 0;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simulated body made of the non-trigger colliders on its object and on descendants without a body of
// their own (colliders added later join it). Dynamic bodies move by the simulation and write their pose to
// the object after each step; kinematic ones follow the object's transform and push dynamic ones.
// Settings made before the body is in a world are kept and applied when it joins.
class Rigidbody : public core::Behaviour {
  public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Non-positive masses are refused with a logged error.
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World-space linear velocity (m/s) and angular velocity (radians/s).
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // Applied at the centre of mass over the next step (Force, Acceleration) or at once (Impulse,
    // VelocityChange). Ignored by kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies: moves the object (and the body) to the pose at once.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool isSleeping() const;
    void WakeUp();
    // True while it is part of a physics world.
    bool inWorld() const { return binding_ != nullptr; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    void LeaveWorld();
    // Stores one of the settings above and hands it to the world (at once, or when the body joins one).
    template <typename T>
    void Change(T& setting, T value);
    // Carries a pose set on the object at once to the body.
    void SyncBody();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    detail::BodyBinding* binding_ = nullptr;
};

}  // namespace engine::physics

#pragma once

#include <engine/core/Behaviour.h>

#include <glm/vec3.hpp>

#include <memory>

class btCollisionShape;

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct Binding;
}

// A shape on a scene object. It follows its object's transform (synced at each physics step), takes part
// in the world while enabled and active, and leaves it when disabled or destroyed. Its layer is its
// object's layer. Without a Rigidbody on itself or an ancestor it is static (moving it is allowed).
class Collider : public core::Behaviour {
  public:
    ~Collider() override;

    // Offset of the shape from the object's origin, in the object's local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    // Triggers do not block anything; they report contacts to ITriggerReceiver behaviours instead.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The rigid body this collider moves with (on its object or the nearest ancestor), or null.
    Rigidbody* attachedRigidbody() const;
    // True while it is part of a physics world.
    bool inWorld() const { return binding_ != nullptr; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Tells the world that the shape's parameters changed.
    void ShapeChanged();
    // The shape for the object's absolute world scale `scale`, around its own origin (the world puts it at
    // the centre).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // False for shapes a moving rigid body cannot carry (triangle meshes).
    virtual bool canBeDynamic() const { return true; }

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    detail::Binding* binding_ = nullptr;
};

}  // namespace engine::physics

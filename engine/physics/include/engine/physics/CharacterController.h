#pragma once

#include <engine/physics/Collider.h>
#include <engine/physics/Receivers.h>

#include <cstdint>
#include <vector>

namespace engine::physics {

// Which sides a Move touched something on (values as a game engine user knows them).
enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

// An upright capsule moved by code: Move collides and slides along what it meets, climbs steps up to
// stepOffset and slopes up to slopeLimit, and reports every contact to the IControllerHitReceiver
// behaviours of its object inside the call. It never turns with its object and ignores colliders on its
// own object and its descendants. Other controllers and dynamic bodies treat it as a moving solid, and it
// takes part in triggers like a rigid body.
//
// Teleport by setting the transform: Move starts from wherever the object is.
class CharacterController : public Collider {
  public:
    // Full height, caps included (scaled by the object's y scale; never below two radii).
    float height() const { return height_; }
    void SetHeight(float height);
    // Scaled by the larger of the object's x and z scales.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Ledges up to this height are climbed while moving sideways.
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    // Steepest walkable slope, degrees; steeper surfaces act as walls.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    // Gap kept between the capsule and what it touches.
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);

    // Moves by `motion` (world space, metres) and returns the sides that touched something. Does nothing
    // (returns None) while disabled, outside a world, or when called again from inside a hit callback.
    CollisionFlags Move(const glm::vec3& motion);
    // Moves at `speed` (m/s; its y is ignored) for this frame's Time::deltaTime(), adding the world's
    // gravity to a fall speed that resets while grounded. Returns isGrounded().
    bool SimpleMove(const glm::vec3& speed);
    // SimpleMove over `deltaTime` seconds instead of the frame's time, so a caller can split a long frame
    // into shorter moves (the fall then integrates the same at any frame rate); velocity() is the last
    // move's distance over `deltaTime`.
    bool SimpleMove(const glm::vec3& speed, float deltaTime);

    // Whether the last Move touched ground below.
    bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // Actual velocity of the last Move (m/s; zero when the frame time is zero).
    const glm::vec3& velocity() const { return velocity_; }

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

  private:
    friend class PhysicsWorld;

    float height_ = 2.0f;
    float radius_ = 0.5f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.01f;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;
    bool moving_ = false;
};

}  // namespace engine::physics

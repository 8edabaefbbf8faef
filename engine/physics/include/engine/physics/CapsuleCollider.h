#pragma once

#include <engine/physics/Collider.h>

namespace engine::physics {

// A capsule around the centre along a local axis; `height` is end to end, caps included.
class CapsuleCollider : public Collider {
  public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    Axis direction() const { return direction_; }
    void SetDirection(Axis axis);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace engine::physics

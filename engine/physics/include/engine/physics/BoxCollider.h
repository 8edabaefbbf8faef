#pragma once

#include <engine/physics/Collider.h>

namespace engine::physics {

// A box of `size` (full edge lengths, local space) around the centre.
class BoxCollider : public Collider {
  public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine::physics

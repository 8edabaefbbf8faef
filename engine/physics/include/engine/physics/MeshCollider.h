#pragma once

#include <engine/physics/Collider.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::physics {

namespace detail {
struct TriangleMesh;
}

// A static triangle mesh (roads, ramps). On a rigid body it does not move with the body's simulation: it
// follows its object's transform like a static collider (logged once).
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;

    // Vertices in local space and three indices per triangle. Indices out of range are an error (logged;
    // the mesh is left unchanged). An empty mesh collides with nothing.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const;
    const std::vector<std::uint32_t>& indices() const;

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    bool canBeDynamic() const override { return false; }

  private:
    std::shared_ptr<detail::TriangleMesh> mesh_;
};

}  // namespace engine::physics

#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <engine/render/Color.h>

namespace engine::render {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    // Multiplied with the material colour, so one merged mesh can carry several colours.
    Color color{1.0f};
};

// Triangle list. Every triangle (a, b, c) has cross(b - a, c - a) pointing out of the surface.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Appends `other` moved by `transform` (normals follow), painted with `tint`.
    void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f),
                Color tint = Colors::White);
    // Multiplies every vertex colour by `tint`.
    void Tint(Color tint);
    // Smallest box holding every vertex; both corners are zero for an empty mesh.
    void Bounds(glm::vec3& min, glm::vec3& max) const;
};

// Procedural shapes; every one is centred on the origin, with outward normals and 0..1 texture coordinates.
namespace Shapes {
// Box of the given full size.
MeshData Box(glm::vec3 size = glm::vec3(1.0f));
// Flat rectangle in the x/z plane facing +y; `width` along x, `length` along z.
MeshData Plane(float width = 1.0f, float length = 1.0f, int segmentsX = 1, int segmentsZ = 1);
// Upright cylinder (axis y) with caps; `segments` >= 3.
MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
// UV sphere; `segments` >= 3 around, `rings` >= 2 from pole to pole.
MeshData Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Upright capsule; `height` is the full height including both caps and is at least 2 * radius.
MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// Ramp: a box footprint of size.x by size.z whose top rises from the -z edge (height 0) to the +z edge
// (height size.y).
MeshData Wedge(glm::vec3 size = glm::vec3(1.0f));
}  // namespace Shapes

}  // namespace engine::render

/*
 * Checks the meshes that the Shapes builders return by measuring their geometry instead of
 * comparing stored vertex lists. The parameterised test takes a closed shape with its expected
 * bounds and volume, builds the mesh, and then looks at every triangle; SignedVolume boils winding
 * and closure down to one number. Separate tests cover the slope of the wedge, the grid of the
 * open plane, and merging through Append, which puts SignedVolume to work again on the combined
 * mesh.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/render/MeshData.h>

using namespace engine::render;

namespace {

// Holds a function instead of a finished mesh, so the shape is built inside the running test and a
// failure in the builder belongs to that test.
struct ShapeCase {
    std::string name;
    std::function<MeshData()> make;
    glm::vec3 expectedMin;
    glm::vec3 expectedMax;
};

// Signed volume through the divergence theorem: positive only when every triangle faces outwards and the
// surface is closed.
float SignedVolume(const MeshData& m) {
    float volume = 0.0f;
    // Writing i + 2 on the left avoids unsigned underflow on an empty mesh, which gives 0.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position;
        const glm::vec3 b = m.vertices[m.indices[i + 1]].position;
        const glm::vec3 c = m.vertices[m.indices[i + 2]].position;
        // Adds the signed volume of the tetrahedron between the origin and the triangle. In the 2
        // x 1 x 4 box each face contributes its area times its distance over 3, for example 4 * 1
        // / 3 at x = 1, and the six faces sum to 8.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

}  // namespace

class ClosedShapeTest : public ::testing::TestWithParam<std::pair<ShapeCase, float>> {};

// Each closed shape: bounds, triangle winding and vertex normals agree with the outward direction, and
// the enclosed volume matches the geometry (catches flipped faces and missing caps).
TEST_P(ClosedShapeTest, FacesOutwardAndEnclosesItsVolume) {
    const auto& [shape, volume] = GetParam();
    const MeshData m = shape.make();
    // These two checks must be fatal and come first: the code below indexes vertices without any
    // bounds test.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices) {
        ASSERT_LT(i, m.vertices.size());
    }
    glm::vec3 min, max;
    m.Bounds(min, max);
    EXPECT_NEAR(glm::length(min - shape.expectedMin), 0.0f, 1e-4f) << shape.name;
    EXPECT_NEAR(glm::length(max - shape.expectedMax), 0.0f, 1e-4f) << shape.name;
    // The tolerance is relative because flat facets cut inside a round surface: a 48-sided prism
    // holds about 0.3% less than its cylinder. A missing cap would still show, as it takes away a
    // sixth of the volume.
    EXPECT_NEAR(SignedVolume(m), volume, volume * 0.03f) << shape.name;

    // The shapes are convex, so a face points outwards when it points away from this centre. The
    // slope of the wedge passes through the centre itself and gives a dot product near 0, which is
    // why the check below allows a tiny negative value.
    const glm::vec3 centre = (min + max) * 0.5f;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Has to come before normalize, which would divide by a length near zero.
        if (glm::length(face) < 1e-7f) {
            continue;  // degenerate slivers at poles
        }
        const glm::vec3 mid = (a.position + b.position + c.position) / 3.0f;
        EXPECT_GE(glm::dot(face, mid - centre), -1e-5f) << shape.name << " triangle " << i / 3;
        // Only the sign is compared, since a smooth normal on a curved surface leans away from the
        // flat face.
        EXPECT_GT(glm::dot(a.normal, glm::normalize(face)), 0.0f)
            << shape.name << " normal of triangle " << i / 3;
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
    }
}

constexpr float kPi = 3.14159265f;

// Volumes come from the closed formulas. The capsule is 3 high including its caps, so it is a
// cylinder of length 2 plus one full sphere of radius 0.5; the wedge is half of the box with the
// same size.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedShapeTest,
    ::testing::Values(std::make_pair(ShapeCase{"box",
                                               [] {
                                                   return Shapes::Box({2, 1, 4});
                                               },
                                               {-1, -0.5f, -2},
                                               {1, 0.5f, 2}},
                                     8.0f),
                      std::make_pair(ShapeCase{"cylinder",
                                               [] { return Shapes::Cylinder(0.5f, 2.0f, 48); },
                                               {-0.5f, -1, -0.5f},
                                               {0.5f, 1, 0.5f}},
                                     kPi * 0.25f * 2.0f),
                      std::make_pair(
                          ShapeCase{
                              "sphere", [] { return Shapes::Sphere(1.0f, 48, 32); }, {-1, -1, -1}, {1, 1, 1}},
                          4.0f / 3.0f * kPi),
                      std::make_pair(ShapeCase{"capsule",
                                               [] { return Shapes::Capsule(0.5f, 3.0f, 48, 16); },
                                               {-0.5f, -1.5f, -0.5f},
                                               {0.5f, 1.5f, 0.5f}},
                                     kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f),
                      std::make_pair(ShapeCase{"wedge",
                                               [] {
                                                   return Shapes::Wedge({2, 1, 4});
                                               },
                                               {-1, -0.5f, -2},
                                               {1, 0.5f, 2}},
                                     4.0f)),
    [](const ::testing::TestParamInfo<std::pair<ShapeCase, float>>& param) {
        // Becomes part of the test's name, so it must be unique and use only letters, digits or
        // underscores.
        return param.param.first.name;
    });

TEST(ShapesTest, WedgeRisesTowardsPlusZ) {
    const MeshData m = Shapes::Wedge({2, 1, 4});
    for (const Vertex& v : m.vertices) {
        if (v.position.y > 0.0f) {
            EXPECT_FLOAT_EQ(v.position.z, 2.0f) << "the high edge is at +z";
        }
    }
}

TEST(ShapesTest, PlaneFacesUpWithSegmentsAndUvs) {
    const MeshData m = Shapes::Plane(4.0f, 10.0f, 2, 5);
    // Neighbouring cells share vertices: 2 x 5 cells need 3 x 6 grid points, and each cell takes
    // two triangles, or 6 indices.
    EXPECT_EQ(m.vertices.size(), 3u * 6u);
    EXPECT_EQ(m.indices.size(), 2u * 5u * 6u);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position;
        const glm::vec3 b = m.vertices[m.indices[i + 1]].position;
        const glm::vec3 c = m.vertices[m.indices[i + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    glm::vec3 min, max;
    m.Bounds(min, max);
    EXPECT_EQ(min, glm::vec3(-2, 0, -5));
    EXPECT_EQ(max, glm::vec3(2, 0, 5));
}

// Merging is how content builds a car from parts; a mirroring transform (a left wheel made from a right
// one) must not turn the part inside out.
TEST(ShapesTest, AppendMovesTintsAndKeepsWindingUnderMirror) {
    MeshData car;
    car.Append(Shapes::Box(), glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)), Rgba(255, 0, 0));
    // A negative scale on one axis reverses the winding of the transformed triangles, so Append
    // has to turn them back.
    car.Append(Shapes::Box(), glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)), Rgba(0, 0, 255));
    ASSERT_EQ(car.vertices.size(), 48u);
    EXPECT_EQ(car.vertices[0].color, Rgba(255, 0, 0));
    // Each box has 24 vertices, so this is the first one of the second part.
    EXPECT_EQ(car.vertices[24].color, Rgba(0, 0, 255));
    glm::vec3 min, max;
    car.Bounds(min, max);
    EXPECT_EQ(max.y, 1.5f);
    // Two unit boxes give 2. Left inside out, the mirrored one would count as -1 and the sum would
    // be 0.
    EXPECT_NEAR(SignedVolume(car), 2.0f, 1e-4f);
}

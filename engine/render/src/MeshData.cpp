/*
 * Builds and edits indexed triangle meshes in plain memory. Each Shapes function starts from an
 * empty MeshData, and all but Plane fill it through the Add helpers, which offset their indices by
 * the vertex count found on entry so that several parts can share one mesh. Triangles run
 * counter-clockwise seen from the side their normals face, and Append keeps that order when it
 * merges a mirrored mesh. Round shapes are swept around the y axis from a profile listed bottom to
 * top.
 */
#include <engine/render/MeshData.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine::render {

void MeshData::Append(const MeshData& other, const glm::mat4& transform, Color tint) {
    // Must be taken before the loop adds vertices: it is the index the first appended vertex will
    // get.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale. Stretching x by 2
    // turns the normal (1, 1, 0) into (0.5, 1, 0), whereas the plain matrix would tilt it to (2,
    // 1, 0).
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    // A mirroring transform turns the triangles inside out; swap two corners to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        // Normalizing a zero vector would give NaN, so a zero normal is passed through as it is.
        out.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
        out.color = v.color * tint;
        vertices.push_back(out);
    }
    indices.reserve(indices.size() + other.indices.size());
    // Leftover indices that do not fill a triangle are dropped, so 7 indices give 2 triangles.
    // With base 10 the triangle (0, 1, 2) becomes (10, 11, 12), or (10, 12, 11) when mirrored.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

void MeshData::Tint(Color tint) {
    for (Vertex& v : vertices) {
        v.color *= tint;
    }
}

// An empty mesh reports a zero-size box at the origin. Otherwise the search starts from the first
// vertex, not from zero, so a mesh spanning x = 5 to 7 does not get a box stretched back to the
// origin.
void MeshData::Bounds(glm::vec3& min, glm::vec3& max) const {
    if (vertices.empty()) {
        min = max = glm::vec3(0.0f);
        return;
    }
    min = max = vertices.front().position;
    for (const Vertex& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
}

namespace {

// One flat quad: corners in order around the face so that (c1 - c0) x (c3 - c0) is the outward normal.
void AddQuad(MeshData& m, glm::vec3 c0, glm::vec3 c1, glm::vec3 c2, glm::vec3 c3) {
    const glm::vec3 n = glm::normalize(glm::cross(c1 - c0, c3 - c0));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // The quad gets four vertices of its own, because faces meeting at an edge share positions but
    // need different normals to look flat.
    m.vertices.push_back({c0, n, {0.0f, 0.0f}});
    m.vertices.push_back({c1, n, {1.0f, 0.0f}});
    m.vertices.push_back({c2, n, {1.0f, 1.0f}});
    m.vertices.push_back({c3, n, {0.0f, 1.0f}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        m.indices.push_back(base + i);
    }
}

// Corners must be given counter-clockwise seen from outside, since both the normal and the winding
// follow from their order.
void AddTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0.0f, 0.0f}});
    m.vertices.push_back({b, n, {1.0f, 0.0f}});
    m.vertices.push_back({c, n, {0.5f, 1.0f}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Surface of revolution around y: `profile` holds (radius, y, normal radial part, normal y) from bottom to
// top.
void AddLathe(MeshData& m, const std::vector<glm::vec4>& profile, int segments) {
    // The profile needs at least two rows, as v divides by profile.size() - 1. Each row gets
    // segments + 1 vertices: the last repeats the first position so that u can reach 1 instead of
    // jumping back to 0. With 4 segments, row r starts at base + 5 * r.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t r = 0; r < profile.size(); ++r) {
        const glm::vec4 p = profile[r];
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::sin(a);
            const float cz = std::cos(a);
            Vertex v;
            v.position = {p.x * cx, p.y, p.x * cz};
            v.normal = glm::normalize(glm::vec3(p.z * cx, p.w, p.z * cz));
            v.uv = {static_cast<float>(s) / static_cast<float>(segments),
                    static_cast<float>(r) / static_cast<float>(profile.size() - 1)};
            m.vertices.push_back(v);
        }
    }
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = base + r * columns + s;
            // a lies on the lower row and b directly above it. Where a row has zero radius, one of
            // the two triangles collapses to no area and the other still closes the surface.
            const std::uint32_t b = a + columns;
            // Angle grows from +z towards +x, so (a, a+1, b) faces outwards.
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

// Lays out the centre first and then segments + 1 rim vertices, so with 4 segments the last
// triangle uses center + 4 and center + 5. The up flag flips both the normal and the winding,
// which must agree.
void AddDisc(MeshData& m, float radius, float y, bool up, int segments) {
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{radius * std::sin(a), y, radius * std::cos(a)},
                              n,
                              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = center + 1 + s;
        if (up) {
            m.indices.insert(m.indices.end(), {center, a, a + 1});
        } else {
            m.indices.insert(m.indices.end(), {center, a + 1, a});
        }
    }
}

}  // namespace

namespace Shapes {

MeshData Box(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    MeshData m;
    AddQuad(m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z});      // +x
    AddQuad(m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z});  // -x
    AddQuad(m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z});      // +y
    AddQuad(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z});  // -y
    AddQuad(m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z});      // +z
    AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z});  // -z
    return m;
}

// Centred on the origin and facing +y. Vertices are stored row by row along x, so 2 x 1 segments
// give 3 * 2 = 6 vertices and 4 triangles. Indices need no offset because the mesh starts empty.
MeshData Plane(float width, float length, int segmentsX, int segmentsZ) {
    segmentsX = std::max(1, segmentsX);
    segmentsZ = std::max(1, segmentsZ);
    MeshData m;
    for (int z = 0; z <= segmentsZ; ++z) {
        for (int x = 0; x <= segmentsX; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(segmentsX);
            const float v = static_cast<float>(z) / static_cast<float>(segmentsZ);
            m.vertices.push_back(
                {{(u - 0.5f) * width, 0.0f, (v - 0.5f) * length}, {0.0f, 1.0f, 0.0f}, {u, v}});
        }
    }
    const auto columns = static_cast<std::uint32_t>(segmentsX + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(segmentsZ); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(segmentsX); ++x) {
            const std::uint32_t a = z * columns + x;
            const std::uint32_t b = a + columns;
            // (+z) x (+x) is +y.
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return m;
}

// The wall and the discs do not share rim vertices, which keeps the rim a hard edge: wall normals
// point sideways, disc normals along y.
MeshData Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    MeshData m;
    AddLathe(m, {{radius, -h, 1.0f, 0.0f}, {radius, h, 1.0f, 0.0f}}, segments);
    AddDisc(m, radius, h, true, segments);
    AddDisc(m, radius, -h, false, segments);
    return m;
}

MeshData Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    // With a single ring the profile would hold just the two poles and enclose nothing.
    rings = std::max(2, rings);
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        const float s = std::sin(phi);
        const float c = -std::cos(phi);
        profile.push_back({radius * s, radius * c, s, c});
    }
    // Poles have zero radius: the normal's radial part is 0 there, so keep it pointing straight along y.
    profile.front() = {0.0f, -radius, 0.0f, -1.0f};
    // In floats sin(pi) is not exactly 0, so the top pole is set by hand to close in one point.
    profile.back() = {0.0f, radius, 0.0f, 1.0f};
    MeshData m;
    AddLathe(m, profile, segments);
    return m;
}

MeshData Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    // height includes both caps: height 2 with radius 0.5 leaves half = 0.5 and spans y from -1 to
    // 1. If height is below twice the radius, half is 0 and the result is a sphere of the full
    // radius, taller than asked.
    const float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back(
            {radius * std::sin(phi), -half - radius * std::cos(phi), std::sin(phi), -std::cos(phi)});
    }
    // The lower arc ended at y = -half and this one starts at y = +half, both at full radius with
    // sideways normals, so the strip the lathe puts between them is the straight wall.
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back(
            {radius * std::cos(phi), half + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    profile.front() = {0.0f, -half - radius, 0.0f, -1.0f};
    profile.back() = {0.0f, half + radius, 0.0f, 1.0f};
    MeshData m;
    AddLathe(m, profile, segments);
    return m;
}

// There is no back face, because the slope meets the bottom at the -z edge, where the height is
// zero.
MeshData Wedge(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    MeshData m;
    // Slope from the low back edge up to the high front edge.
    AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, -h.y, -h.z});
    AddQuad(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z});  // bottom
    AddQuad(m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z});      // front
    AddTriangle(m, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z});                    // +x side
    AddTriangle(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z});                 // -x side
    return m;
}

}  // namespace Shapes

}  // namespace engine::render

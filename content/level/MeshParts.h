#pragma once

#include <engine/render/MeshData.h>

#include <glm/gtc/matrix_transform.hpp>

namespace doorzone::content {

// Placement of a part: turned by `euler` degrees (y, then x, then z) about `position`.
inline glm::mat4 At(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(euler.y), {0.0f, 1.0f, 0.0f});
    m = glm::rotate(m, glm::radians(euler.x), {1.0f, 0.0f, 0.0f});
    m = glm::rotate(m, glm::radians(euler.z), {0.0f, 0.0f, 1.0f});
    return m;
}

// The colour darkened (or lightened, for k over 1) by `k`, its alpha kept.
inline engine::render::Color Shade(engine::render::Color c, float k) {
    return engine::render::Color(c.r * k, c.g * k, c.b * k, c.a);
}

inline void Box(engine::render::MeshData& m, glm::vec3 center, glm::vec3 size, engine::render::Color color,
                glm::vec3 euler = glm::vec3(0.0f)) {
    m.Append(engine::render::Shapes::Box(size), At(center, euler), color);
}

}  // namespace doorzone::content

/*
 * Converts between world space and screen space with a top-left origin. View and Projection build
 * the two matrices; WorldToScreen applies them and ScreenToRay inverts their product, so a change
 * to the y flip in one must be matched in the other.
 */
#include <engine/render/CameraView.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

namespace {

// Drops scale so a scaled parent does not distort the view.
glm::mat4 RigidWorld(const glm::mat4& world) {
    glm::mat4 rigid(1.0f);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 axis(world[i]);
        const float len = glm::length(axis);
        rigid[i] = glm::vec4(len > 0.0f ? axis / len : glm::vec3(0.0f), 0.0f);
    }
    rigid[3] = world[3];
    return rigid;
}

}  // namespace

glm::vec3 CameraView::Position() const {
    return glm::vec3(world[3]);
}

glm::mat4 CameraView::View() const {
    // The engine's forward is +z, OpenGL's is -z: mirror z after moving into camera space.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(RigidWorld(world));
}

glm::mat4 CameraView::Projection(float aspect) const {
    const float a = aspect > 0.0f ? aspect : 1.0f;
    if (projection == ProjectionKind::Orthographic) {
        // Half the visible height: a size of 5 with aspect 0.5 shows 10 units by 5.
        const float h = orthographicSize;
        return glm::ortho(-h * a, h * a, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), a, nearClip, farClip);
}

glm::vec3 CameraView::WorldToScreen(const glm::vec3& point, glm::vec2 screenSize) const {
    const Rect vp{viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.width * screenSize.x,
                  viewport.height * screenSize.y};
    const glm::vec4 eye = View() * glm::vec4(point, 1.0f);
    const glm::vec4 clip = Projection(vp.width / vp.height) * eye;
    // Keeps the divide finite for a point level with the camera, where a perspective w is 0.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // NDC y grows upward, so 1 lands on the viewport's top edge. The returned z is the distance
    // along forward, negative behind the camera.
    return {vp.x + (ndc.x * 0.5f + 0.5f) * vp.width, vp.y + (0.5f - ndc.y * 0.5f) * vp.height, -eye.z};
}

Ray CameraView::ScreenToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    const Rect vp{viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.width * screenSize.x,
                  viewport.height * screenSize.y};
    const glm::vec2 ndc((screenPoint.x - vp.x) / vp.width * 2.0f - 1.0f,
                        1.0f - (screenPoint.y - vp.y) / vp.height * 2.0f);
    const glm::mat4 inverse = glm::inverse(Projection(vp.width / vp.height) * View());
    // Unprojecting on both the near and far planes serves either projection kind; the ray starts
    // on the near plane, not at the camera.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

}  // namespace engine::render

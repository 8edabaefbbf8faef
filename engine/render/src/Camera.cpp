/*
 * Turns a camera component's settings and transform into a CameraView and leaves the projection
 * maths to that, using the current renderer's screen size. Cameras join a shared registry when
 * enabled and leave it when disabled, so Main and All see enabled ones only.
 */
#include <engine/render/Camera.h>

#include <engine/core/GameObject.h>
#include <engine/render/Renderer.h>

#include "Registry.h"

namespace engine::render {

CameraView Camera::View() const {
    CameraView view;
    view.world = transform().localToWorldMatrix();
    view.projection = projection;
    view.fieldOfView = fieldOfView;
    view.orthographicSize = orthographicSize;
    view.nearClip = nearClip;
    view.farClip = farClip;
    view.depth = depth;
    view.clearFlags = clearFlags;
    view.background = backgroundColor;
    view.viewport = viewport;
    return view;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return View().WorldToScreen(world, Renderer::Current().ScreenSize());
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    return View().ScreenToRay(screenPoint, Renderer::Current().ScreenSize());
}

// The first camera tagged MainCamera wins; otherwise the lowest depth does, the earlier one on a
// tie. Null comes back when none is enabled.
Camera* Camera::Main() {
    Camera* lowest = nullptr;
    for (Camera* camera : All()) {
        if (camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
        if (lowest == nullptr || camera->depth < lowest->depth) {
            lowest = camera;
        }
    }
    return lowest;
}

const std::vector<Camera*>& Camera::All() {
    return detail::Registry<Camera>::Items();
}

void Camera::OnEnable() {
    detail::Registry<Camera>::Add(this);
}

void Camera::OnDisable() {
    detail::Registry<Camera>::Remove(this);
}

}  // namespace engine::render

#pragma once

#include <vector>

#include <engine/core/Behaviour.h>
#include <engine/render/CameraView.h>

namespace engine::render {

// A camera on a scene object: it looks along its transform's forward (+z) and follows whatever its object
// follows (make it a child of the object to track). Enabled cameras draw every frame, by depth.
class Camera : public core::Behaviour {
  public:
    ProjectionKind projection = ProjectionKind::Perspective;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int depth = 0;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};

    // This frame's view data from the transform and the settings above.
    CameraView View() const;
    // Window point (window units, top-left origin) of a world point; z is the distance in front.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

    // The enabled camera tagged "MainCamera", else the enabled camera with the lowest depth; null when
    // none is enabled.
    static Camera* Main();
    // Enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& All();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render

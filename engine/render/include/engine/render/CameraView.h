#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/render/Color.h>
#include <engine/render/Rect.h>

namespace engine::render {

enum class ProjectionKind { Perspective, Orthographic };

// What a camera does to the frame before drawing: paint the sky gradient, fill with its background colour,
// clear depth only (draw over earlier cameras), or nothing.
enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// Everything the renderer needs from one camera for one frame. World axes: x right, y up, z forward;
// the camera looks along its own +z.
struct CameraView {
    // Camera's position and rotation in the world (scale is ignored).
    glm::mat4 world{1.0f};
    ProjectionKind projection = ProjectionKind::Perspective;
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    // Half the visible height in world units, for orthographic cameras.
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Cameras draw from the lowest depth to the highest, so higher depths end up on top.
    int depth = 0;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    // Part of the window drawn into, in 0..1 with (0, 0) at the top-left.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};

    glm::vec3 Position() const;
    // World to OpenGL eye space (right-handed, looking down -z).
    glm::mat4 View() const;
    // Eye space to OpenGL clip space for the given width / height.
    glm::mat4 Projection(float aspect) const;
    // Window point (window units, top-left origin) of a world point; z is the distance in front of the
    // camera (negative behind it).
    glm::vec3 WorldToScreen(const glm::vec3& world, glm::vec2 screenSize) const;
    // Ray from the camera through a window point.
    Ray ScreenToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;
};

}  // namespace engine::render

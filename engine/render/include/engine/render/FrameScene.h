#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <engine/render/CameraView.h>
#include <engine/render/Color.h>

namespace engine::render {

class Mesh;
class Texture;

struct Material {
    Color color{1.0f};
    // Multiplied with the colour when set.
    std::shared_ptr<Texture> texture;
    // Drawn in its flat colour, without light or fog.
    bool unlit = false;
};

struct DirectionalLight {
    // The way the light travels, in world space.
    glm::vec3 direction{0.3f, -1.0f, 0.5f};
    // Slightly warm sunlight.
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.8f;
};

struct MeshDraw {
    // Not owned; valid for the frame.
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
};

// Soft dark disc on the ground under an object.
struct ShadowBlob {
    glm::vec3 position{0.0f};
    float radius = 0.5f;
    float opacity = 0.35f;
};

// One camera-facing particle.
struct ParticleQuad {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    Color color{1.0f};
};

// Everything drawn in one frame by every camera, gathered from the scene (or built by hand).
struct FrameScene {
    std::vector<CameraView> cameras;
    std::vector<DirectionalLight> lights;
    std::vector<MeshDraw> meshes;
    std::vector<ShadowBlob> shadows;
    std::vector<ParticleQuad> particles;

    void Clear();
};

}  // namespace engine::render

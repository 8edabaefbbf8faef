#pragma once

#include <memory>
#include <vector>

#include <engine/core/Behaviour.h>
#include <engine/render/FrameScene.h>
#include <engine/render/Mesh.h>

namespace engine::render {

// Draws a mesh at its object's transform with one material; optionally a soft shadow blob on the ground
// beneath it that fades as the object rises.
class MeshRenderer : public core::Behaviour {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> meshToDraw, Material materialToUse)
        : mesh(std::move(meshToDraw)), material(std::move(materialToUse)) {}

    std::shared_ptr<Mesh> mesh;
    Material material;
    bool shadowBlob = false;
    // Blob radius in world units at ground height.
    float shadowRadius = 0.5f;
    float shadowOpacity = 0.35f;
    // Height above the ground at which the blob has faded out.
    float shadowFadeHeight = 6.0f;

    // Enabled mesh renderers, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render

/*
 * Empties the scene's camera, light, mesh, shadow and particle lists together.
 */
#include <engine/render/FrameScene.h>

namespace engine::render {

void FrameScene::Clear() {
    cameras.clear();
    lights.clear();
    meshes.clear();
    shadows.clear();
    particles.clear();
}

}  // namespace engine::render

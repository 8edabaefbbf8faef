/*
 * Keeps enabled mesh renderers in the shared registry: enabling adds one, disabling removes it,
 * and All() returns the list.
 */
#include <engine/render/MeshRenderer.h>

#include "Registry.h"

namespace engine::render {

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return detail::Registry<MeshRenderer>::Items();
}

void MeshRenderer::OnEnable() {
    detail::Registry<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable() {
    detail::Registry<MeshRenderer>::Remove(this);
}

}  // namespace engine::render

/*
 * Takes the first child of the gate's parent as a firework, moves it under the gate, lines it up
 * with the rider and switches it on in the gate's material.
 */
#include <ecs/game/views/xView.h>

#include <ecs/game/views/PlayerView.h>

#include <engine/core/GameObject.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/ParticleSystem.h>

namespace doorzone {

void xView::ActivateFirework() {
    engine::core::Transform* parent = transform().parent();
    if (parent == nullptr || parent->childCount() == 0) {
        return;
    }
    // Reparenting takes the firework out of the parent's child list, so a later call picks
    // whichever child is first then.
    engine::core::Transform& firework = parent->GetChild(0);
    firework.SetParent(&transform(), true);
    // Fallback when there is no player or it has no children: the firework keeps its own x.
    float riderX = firework.position().x;
    if (auto* player = engine::core::FindObjectOfType<PlayerView>();
        player != nullptr && player->transform().childCount() > 0) {
        riderX = player->transform().GetChild(0).position().x;
    }
    const glm::vec3 gate = transform().position();
    firework.SetPosition({riderX, gate.y + kFireworkAbove, gate.z + kFireworkBeyond});
    auto* particles = firework.gameObject().GetComponent<engine::render::ParticleSystem>();
    auto* renderer = GetComponent<engine::render::MeshRenderer>();
    if (particles != nullptr && renderer != nullptr) {
        particles->material = renderer->material;
    }
    // Activated last, so the effect appears already placed and with its material set.
    firework.gameObject().SetActive(true);
}

}  // namespace doorzone

/*
 * Hides and shows gate parts after each frame's updates by comparing z positions along the road
 * for the main camera, the rider and the part.
 */
#include "GateClearance.h"

#include <ecs/Components.h>
#include <ecs/game/views/PlayerView.h>

#include <engine/ecs/World.h>
#include <engine/render/Camera.h>

namespace doorzone::content {

void GateClearance::LateUpdate() {
    const engine::render::Camera* camera = engine::render::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const float cameraZ = camera->transform().position().z;
    // The follow camera is a child of the rider.
    const engine::core::Transform* riderRoot = camera->transform().parent();
    const auto* rider = riderRoot != nullptr ? riderRoot->gameObject().GetComponent<PlayerView>() : nullptr;
    const bool stopped = rider != nullptr && rider->Entity.IsAlive() && rider->Entity.Has<StopComponent>();
    // The fallback 0 is never compared: without a parent there is no rider, so `stopped` is false.
    const float riderZ = riderRoot != nullptr ? riderRoot->position().z : 0.0f;
    const float origin = transform().position().z;
    for (const Part& part : parts) {
        const float z = origin + part.z;
        // With archMargin 2, an arch at z = 50 goes once the camera passes 48, and stays hidden
        // beyond it.
        const bool clear = part.floor
                               ? cameraZ > z - floorMargin || (stopped && riderZ > origin + part.gateEnd)
                               : cameraZ > z - archMargin || (stopped && riderZ > z);
        // Equal values mean the part is in the wrong state, so SetActive runs only on a change.
        if (part.object->activeSelf() == clear) {
            part.object->SetActive(!clear);
        }
    }
}

}  // namespace doorzone::content

#pragma once

#include <ecs/game/systems/CrashEventSystem.h>

#include <glm/vec3.hpp>

namespace doorzone {

// Riding into an open car door: the rider stops and falls as a ragdoll, the camera pulls up and back over
// 3 s and then the fail window opens; the door swings on. A crashed player is never crashed again.
class CrushSystem : public CrashEventSystem<CrushEventComponent> {
  public:
    // The door swings wide open about y, then settles back part of the way.
    static constexpr glm::vec3 kDoorOpenRotation{0.0f, 166.0f, 0.0f};
    static constexpr float kDoorOpenSeconds = 0.4f;
    static constexpr glm::vec3 kDoorSettleRotation{0.0f, 132.0f, 0.0f};
    static constexpr float kDoorSettleSeconds = 2.0f;

  protected:
    void Execute(engine::ecs::Entity entity) override;
};

}  // namespace doorzone

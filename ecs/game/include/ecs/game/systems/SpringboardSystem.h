#pragma once

#include <ecs/game/systems/RiderTiltSystem.h>

namespace doorzone {

// A springboard locks side changes (NotChangeSideComponent) for the rider's tilt: up over (0.5 / s) * 10 s,
// held (50 / s) / 6 s, down over (50 / s) / 6 s, sine ease-out; the lock ends when that tilt completes.
class SpringboardSystem : public RiderTiltSystem<SpringboardEventComponent> {
  protected:
    void Execute(engine::ecs::Entity entity) override;
};

}  // namespace doorzone

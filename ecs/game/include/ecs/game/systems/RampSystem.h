#pragma once

#include <ecs/game/systems/RiderTiltSystem.h>

namespace doorzone {

// The ramp puts the player into the finish run (OnFinishComponent: no more speed-ups, side changes or speed
// signal) and tilts the rider back: up over (0.5 / s) * 10 s, held (50 / s) / 2.5 s, down over (50 / s) / 2.5
// s, sine ease-out on the whole, s being the speed at the ramp.
class RampSystem : public RiderTiltSystem<RampEventComponent> {
  protected:
    void Execute(engine::ecs::Entity entity) override;
};

}  // namespace doorzone

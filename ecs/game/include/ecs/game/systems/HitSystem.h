#pragma once

#include <ecs/game/systems/CrashEventSystem.h>

namespace doorzone {

// The player touched a standing scooter: the scooter is knocked over, and a player not yet crashed crashes
// as on a door (ragdoll, camera pull-back, fail window), without the door's swing.
class HitSystem : public CrashEventSystem<HitEventComponent> {
  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, ScooterComponent>,
                        engine::ecs::Exc<IsCrushedComponent>>
        _scooters{*this};
};

}  // namespace doorzone

#pragma once

#include <ecs/Components.h>
#include <ecs/game/systems/PlayEventSystem.h>

namespace doorzone {

class PlayerConfigSettings;

// The ramp puts the player into the finish run (OnFinishComponent: no more speed-ups, side changes or speed
// signal) and tilts the rider back: up over (0.5 / s) * 10 s, held (50 / s) / 2.5 s, down over (50 / s) / 2.5
// s, sine ease-out on the whole, s being the speed at the ramp.
class RampSystem : public PlayEventSystem<RampEventComponent> {
  public:
    static constexpr std::int64_t kVibrationMs = 50;

    void Inject(engine::di::Injector& in);

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, PlayerComponent>> _players{*this};
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, ScooterComponent>> _scooters{*this};
};

}  // namespace doorzone

#pragma once

#include <ecs/Components.h>
#include <ecs/game/systems/PlayEventSystem.h>

namespace doorzone {

class PlayerConfigSettings;

// Base of the ramp and the springboard: each tilts every player's rider back for a time set by the speed.
template <engine::ecs::Component TEvent>
class RiderTiltSystem : public PlayEventSystem<TEvent> {
  public:
    static constexpr std::int64_t kVibrationMs = 50;

    void Inject(engine::di::Injector& in) {
        PlayEventSystem<TEvent>::Inject(in);
        in(_settings);
    }

  protected:
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, PlayerComponent>> _players{*this};
};

}  // namespace doorzone

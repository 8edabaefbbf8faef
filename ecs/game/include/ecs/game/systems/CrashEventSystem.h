#pragma once

#include <ecs/Components.h>
#include <ecs/game/systems/PlayEventSystem.h>

#include <engine/di/SignalBus.h>

namespace doorzone {

// Base of the door and the scooter: each crashes the players not yet crashed (a crash happens once).
template <engine::ecs::Component TEvent>
class CrashEventSystem : public PlayEventSystem<TEvent> {
  public:
    static constexpr std::int64_t kVibrationMs = 300;

    void Inject(engine::di::Injector& in) {
        PlayEventSystem<TEvent>::Inject(in);
        in(_signalBus);
    }

  protected:
    engine::di::SignalBus* _signalBus = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent, LinkComponent>,
                        engine::ecs::Exc<IsCrushedComponent>>
        _players{*this};
};

}  // namespace doorzone

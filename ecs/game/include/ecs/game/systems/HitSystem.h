#pragma once

#include <ecs/Components.h>
#include <ecs/game/systems/PlayEventSystem.h>

#include <engine/di/SignalBus.h>

namespace doorzone {

// The player touched a standing scooter: the scooter is knocked over, and a player not yet crashed crashes
// as on a door (ragdoll, camera pull-back, fail window), without the door's swing.
class HitSystem : public PlayEventSystem<HitEventComponent> {
  public:
    static constexpr std::int64_t kVibrationMs = 300;

    void Inject(engine::di::Injector& in);

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent, LinkComponent>,
                        engine::ecs::Exc<IsCrushedComponent>>
        _players{*this};
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, ScooterComponent>,
                        engine::ecs::Exc<IsCrushedComponent>>
        _scooters{*this};
};

}  // namespace doorzone

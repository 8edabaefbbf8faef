#pragma once

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

#include <engine/di/DiContainer.h>
#include <engine/di/SignalBus.h>

namespace doorzone {

class IGameSoundPlayer;
class VibrationService;

// The player touched a standing scooter: the scooter is knocked over, and a player not yet crashed crashes
// as on a door (ragdoll, camera pull-back, fail window), without the door's swing.
class HitSystem : public ReactiveSystem<HitEventComponent> {
  public:
    static constexpr std::int64_t kVibrationMs = 300;

    void Inject(engine::di::Injector& in);

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    VibrationService* _vibration = nullptr;
    IGameSoundPlayer* _sounds = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent, LinkComponent>,
                        engine::ecs::Exc<IsCrushedComponent>>
        _players{*this};
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, ScooterComponent>,
                        engine::ecs::Exc<IsCrushedComponent>>
        _scooters{*this};
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
};

}  // namespace doorzone

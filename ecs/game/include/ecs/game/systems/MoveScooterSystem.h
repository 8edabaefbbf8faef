#pragma once

#include <ecs/Components.h>
#include <ecs/SystemKinds.h>

#include <engine/di/DiContainer.h>
#include <engine/ecs/World.h>

namespace doorzone {

class PlayerConfigSettings;

// Every Play frame each standing scooter rides along its own facing at half the rider's minimum speed. A
// scooter the rider has left `kLeftBehind` metres behind stays where it is: the rider only goes forward and
// at least twice as fast, so it could never reach the rider, nor be seen again by the follow camera.
class MoveScooterSystem : public IEcsUpdateSystem {
  public:
    static constexpr float kLeftBehind = 80.0f;

    void Inject(engine::di::Injector& in);

    void Run() override;

  private:
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, ScooterComponent>,
                        engine::ecs::Exc<IsCrushedComponent>>
        _scooters{*this};
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent, LinkComponent>> _players{*this};
    engine::ecs::Filter<engine::ecs::Inc<PointerDownComponent>> _presses{*this};
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
};

}  // namespace doorzone

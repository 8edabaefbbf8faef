#pragma once

#include <ecs/Components.h>
#include <ecs/SystemKinds.h>

#include <engine/di/DiContainer.h>
#include <engine/ecs/World.h>

namespace doorzone {

class PlayerConfigSettings;

// Every Play frame each standing scooter rides along its own facing at half the rider's minimum speed.
class MoveScooterSystem : public IEcsUpdateSystem {
  public:
    void Inject(engine::di::Injector& in);

    void Run() override;

  private:
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, ScooterComponent>,
                        engine::ecs::Exc<IsCrushedComponent>>
        _scooters{*this};
    engine::ecs::Filter<engine::ecs::Inc<PointerDownComponent>> _presses{*this};
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
};

}  // namespace doorzone

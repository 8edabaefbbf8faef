#pragma once

#include <ecs/Components.h>
#include <ecs/SystemKinds.h>

#include <engine/di/DiContainer.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

namespace doorzone {

class PlayerConfigSettings;

// Every Play frame: the rider's speed decays unless a press exists this frame, is clamped to
// [minSpeed, maxSpeed], and carries the rider's controller forward; the wheels turn with it. Until the ramp
// the truncated speed is published for the HUD.
class MoveForwardSystem : public IEcsUpdateSystem {
  public:
    void Inject(engine::di::Injector& in);

    void Run() override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent, LinkComponent>, engine::ecs::Exc<StopComponent>>
        _players{*this};
    engine::ecs::Filter<engine::ecs::Inc<PointerDownComponent>> _presses{*this};
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
};

}  // namespace doorzone

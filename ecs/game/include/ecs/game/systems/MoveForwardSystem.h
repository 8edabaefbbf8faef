#pragma once

#include <ecs/Components.h>
#include <ecs/SystemKinds.h>

#include <engine/di/DiContainer.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

namespace engine::physics {
class CharacterController;
}

namespace doorzone {

class PlayerConfigSettings;

// Every Play frame: the rider's speed decays unless a press exists this frame, is clamped to
// [minSpeed, maxSpeed], and carries the rider's controller forward; the wheels turn with it. Until the ramp
// the truncated speed is published for the HUD. A long frame is ridden as several shorter moves, so the
// flight off the ramp, and the gate it ends in, is the same at any frame rate.
class MoveForwardSystem : public IEcsUpdateSystem {
  public:
    // The longest single controller move, seconds.
    static constexpr float kMaxMoveStep = 1.0f / 60.0f;

    void Inject(engine::di::Injector& in);

    void Run() override;

    // Moves `controller` forward at `speed` for `deltaTime` in equal steps of at most kMaxMoveStep.
    static void MoveInSteps(engine::physics::CharacterController& controller, float speed, float deltaTime);

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent, LinkComponent>, engine::ecs::Exc<StopComponent>>
        _players{*this};
    engine::ecs::Filter<engine::ecs::Inc<PointerDownComponent>> _presses{*this};
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
};

}  // namespace doorzone

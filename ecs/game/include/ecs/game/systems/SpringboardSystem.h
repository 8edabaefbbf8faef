#pragma once

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

#include <engine/di/DiContainer.h>

namespace doorzone {

class PlayerConfigSettings;
class IGameSoundPlayer;
class VibrationService;

// A springboard locks side changes (NotChangeSideComponent) for the rider's tilt: up over (0.5 / s) * 10 s,
// held (50 / s) / 6 s, down over (50 / s) / 6 s, sine ease-out; the lock ends when that tilt completes.
class SpringboardSystem : public ReactiveSystem<SpringboardEventComponent> {
  public:
    static constexpr std::int64_t kVibrationMs = 50;

    void Inject(engine::di::Injector& in);

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    VibrationService* _vibration = nullptr;
    IGameSoundPlayer* _sounds = nullptr;
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, PlayerComponent>> _players{*this};
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
};

}  // namespace doorzone

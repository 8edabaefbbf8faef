#pragma once

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

#include <engine/di/DiContainer.h>
#include <engine/di/SignalBus.h>

namespace doorzone {

class PlayerConfigSettings;
class IGameSoundPlayer;
class VibrationService;

// A pick-up taken in Play adds its value to the level's money (published for the HUD) and opens the door of
// its car, which is a crash hazard from then on.
class AddMoneySystem : public ReactiveSystem<AddMoneyEventComponent> {
  public:
    static constexpr std::int64_t kVibrationMs = 10;

    void Inject(engine::di::Injector& in);

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    VibrationService* _vibration = nullptr;
    IGameSoundPlayer* _sounds = nullptr;
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, PlayerComponent, MoneyComponent>> _players{*this};
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
};

}  // namespace doorzone

#pragma once

#include <ecs/Components.h>
#include <ecs/game/systems/PlayEventSystem.h>

#include <engine/di/SignalBus.h>

namespace doorzone {

class PlayerConfigSettings;

// A pick-up taken in Play adds its value to the level's money (published for the HUD) and opens the door of
// its car, which is a crash hazard from then on.
class AddMoneySystem : public PlayEventSystem<AddMoneyEventComponent> {
  public:
    static constexpr std::int64_t kVibrationMs = 10;

    void Inject(engine::di::Injector& in);

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, PlayerComponent, MoneyComponent>> _players{*this};
};

}  // namespace doorzone

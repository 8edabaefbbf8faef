#pragma once

#include <ecs/Components.h>
#include <ecs/game/systems/PlayEventSystem.h>

namespace doorzone {

class PlayerConfigSettings;

// Each press in Play adds speedAdd to a riding player (not after a stop or the ramp) and asks for a 5 ms
// pulse. No clamp here: MoveForwardSystem clamps in the next frame.
class SpeedUpSystem : public PlayEventSystem<PointerDownComponent> {
  public:
    static constexpr std::int64_t kVibrationMs = 5;

    void Inject(engine::di::Injector& in);

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent, LinkComponent>,
                        engine::ecs::Exc<StopComponent, OnFinishComponent>>
        _players{*this};
};

}  // namespace doorzone

#pragma once

#include <ecs/Components.h>
#include <ecs/game/systems/PlayEventSystem.h>

namespace doorzone {

class PlayerConfigSettings;

// A springboard locks side changes (NotChangeSideComponent) for the rider's tilt: up over (0.5 / s) * 10 s,
// held (50 / s) / 6 s, down over (50 / s) / 6 s, sine ease-out; the lock ends when that tilt completes.
class SpringboardSystem : public PlayEventSystem<SpringboardEventComponent> {
  public:
    static constexpr std::int64_t kVibrationMs = 50;

    void Inject(engine::di::Injector& in);

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, PlayerComponent>> _players{*this};
};

}  // namespace doorzone

#pragma once

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

#include <engine/di/DiContainer.h>

namespace doorzone {

class IGameSoundPlayer;
class PlayerConfigSettings;

// Each swipe in Play moves the bicycle to the side it points at over (0.5 / speed) * 10 s while the rider
// swings toward it and back. A swipe during a running change, after a stop, on a springboard or past the
// ramp is dropped.
class MoveSideSystem : public ReactiveSystem<SwipeComponent> {
  public:
    void Inject(engine::di::Injector& in);

    // Seconds a side change takes at `speed`.
    static float SideChangeDuration(float speed) { return 0.5f / speed * 10.0f; }

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    IGameSoundPlayer* _sounds = nullptr;
    PlayerConfigSettings* _settings = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent, LinkComponent>,
                        engine::ecs::Exc<IsMovingSideComponent, StopComponent>>
        _players{*this};
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent>> _anyPlayer{*this};
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
};

}  // namespace doorzone

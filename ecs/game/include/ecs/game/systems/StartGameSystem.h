#pragma once

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

namespace doorzone {

// On every Play request: the player and the scooters are no longer pinned to their position and rotation
// components (the movement systems drive them from now on) and every zebra crossing is armed to raise
// ZebraEventComponent on the game-stage entity. Leaves the request for GameStageSystem.
class StartGameSystem : public ReactiveSystem<ChangeStageComponent> {
  protected:
    bool DeleteEvent() const override { return false; }
    void Execute(engine::ecs::Entity entity) override;

  private:
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent>> _players{*this};
    engine::ecs::Filter<engine::ecs::Inc<ScooterComponent>> _scooters{*this};
};

}  // namespace doorzone

#pragma once

#include <persistence/GameState.h>
#include <persistence/IGameStateService.h>

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

#include <engine/di/DiContainer.h>
#include <engine/ecs/Filter.h>

namespace doorzone {

// On SaveGameEventComponent: replaces the snapshot's list with one record per entity carrying a uid (filter
// order, filter locked for the walk) and saves it. Each event makes one complete snapshot. Once the ride is
// over (the rider crashed or reached a gate, so it is stopped) nothing is saved: that level would come back
// at its end, a crash restored as a crash at every retry.
class SaveGameSystem final : public ReactiveSystem<SaveGameEventComponent> {
  public:
    void Inject(engine::di::Injector& in) { in(_gameState); }

    explicit SaveGameSystem(IGameStateService<GameState>* gameState = nullptr) : _gameState(gameState) {}

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    IGameStateService<GameState>* _gameState = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<UIdComponent>> _uids{*this};
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent, StopComponent>> _stopped{*this};
};

}  // namespace doorzone

#pragma once

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

namespace doorzone {

// Commits a stage request to the game-stage entity; the request is consumed. Runs after every other system
// that reads the request in the same frame.
class GameStageSystem : public ReactiveSystem<ChangeStageComponent> {
  protected:
    void Execute(engine::ecs::Entity entity) override;
};

}  // namespace doorzone

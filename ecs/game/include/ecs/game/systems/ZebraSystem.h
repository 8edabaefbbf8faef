#pragma once

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

namespace doorzone {

// A scooter entering a zebra crossing turns to cross the road: -90 degrees when it is right of the middle
// (world x > 0), +90 otherwise, and its SideComponent records which. Anything else crossing is ignored.
class ZebraSystem : public ReactiveSystem<ZebraEventComponent> {
  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent, ScooterComponent>> _scooters{*this};
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
};

}  // namespace doorzone

#pragma once

#include <ecs/Components.h>
#include <ecs/SystemKinds.h>

#include <engine/ecs/World.h>

namespace doorzone {

// Every frame, pins each linked view to its entity's PositionComponent and then RotationComponent (world
// values).
class PositionRotationTranslateSystem : public IEcsUpdateSystem {
  public:
    void Run() override;

  private:
    engine::ecs::Filter<engine::ecs::Inc<PositionComponent, LinkComponent>> _positions{*this};
    engine::ecs::Filter<engine::ecs::Inc<RotationComponent, LinkComponent>> _rotations{*this};
};

}  // namespace doorzone

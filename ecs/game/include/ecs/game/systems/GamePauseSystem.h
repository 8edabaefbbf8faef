#pragma once

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

namespace doorzone {

// On every stage request, pauses (Pause) or resumes (any other stage) the linked views that implement
// IPause. Leaves the request for the systems after it.
class GamePauseSystem : public ReactiveSystem<ChangeStageComponent> {
  protected:
    bool DeleteEvent() const override { return false; }
    void Execute(engine::ecs::Entity entity) override;

  private:
    engine::ecs::Filter<engine::ecs::Inc<LinkComponent>> _links{*this};
};

}  // namespace doorzone

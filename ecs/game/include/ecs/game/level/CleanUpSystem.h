#pragma once

#include <ecs/Components.h>
#include <ecs/ReactiveSystem.h>

namespace doorzone {

// Destroys every entity that carries IsDestroyedComponent (all components removed, id recycled). Its
// scene object is left alone.
class CleanUpSystem : public ReactiveSystem<IsDestroyedComponent> {
  protected:
    bool DeleteEvent() const override { return false; }
    void Execute(engine::ecs::Entity entity) override { entity.Destroy(); }
};

}  // namespace doorzone

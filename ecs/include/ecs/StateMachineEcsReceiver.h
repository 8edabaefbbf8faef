#pragma once

#include <ecs/IEcsBehaviourReceiver.h>
#include <ecs/MarkerComponents.h>

#include <engine/ecs/World.h>

namespace doorzone {

// Animation-state behaviour bound to an entity: marks the entity when state T starts and when it ends.
template <class T>
class StateMachineEcsReceiver : public IEcsBehaviourReceiver {
  public:
    void SetEntity(engine::ecs::Entity entity) override { _entity = entity; }
    engine::ecs::Entity GetEntity() const { return _entity; }

    // Nothing happens before an entity is set or after it is gone.
    virtual void OnStateEnter() {
        if (_entity.IsAlive()) {
            _entity.Get<StateMachineCallbackStart<T>>();
        }
    }
    virtual void OnStateExit() {
        if (_entity.IsAlive()) {
            _entity.Get<StateMachineCallbackEnd<T>>();
        }
    }

  private:
    engine::ecs::Entity _entity;
};

}  // namespace doorzone

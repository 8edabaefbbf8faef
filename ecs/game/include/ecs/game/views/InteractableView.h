#pragma once

#include <ecs/game/views/LinkableView.h>

#include <engine/core/GameObject.h>
#include <engine/physics/Receivers.h>

#include <functional>

namespace doorzone {

// A view whose trigger collider (on its own object) reports what enters it to one replaceable callback.
class InteractableView : public LinkableView, public engine::physics::ITriggerReceiver {
  public:
    using TriggerAction = std::function<void(engine::core::GameObject&)>;

    // Replaces the callback.
    void SetTriggerAction(TriggerAction action) { _onTriggerEnter = std::move(action); }
    bool HasTriggerAction() const { return static_cast<bool>(_onTriggerEnter); }

    // Invokes the callback, when set, with the object of the collider that entered.
    void OnTriggerEnter(engine::physics::Collider& other) override;

  protected:
    TriggerAction _onTriggerEnter;
};

}  // namespace doorzone

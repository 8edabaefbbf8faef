#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/Transform.h>
#include <engine/physics/MeshCollider.h>
#include <engine/physics/Receivers.h>

namespace doorzone::content {

// The springboard's ramp under the rider. The rider's character controller rides the road's middle while
// the bicycle takes a lane, so the wedge the controller climbs waits switched off until the bicycle meets
// this board's trigger; it is then laid in the controller's path, level with the drawn board. Only the
// rider's bicycle lays it: a scooter crossing the board meets nothing to climb.
class SpringboardLift : public engine::core::Behaviour, public engine::physics::ITriggerReceiver {
  public:
    engine::physics::MeshCollider* wedge = nullptr;
    // The wedge's foot along the road from this object.
    float footZ = 0.0f;
    // The drawn board, moved under the bicycle's lane once the board stands on its side of the road.
    engine::core::Transform* board = nullptr;
    float laneX = 0.0f;

    void OnTriggerEnter(engine::physics::Collider& other) override;

  protected:
    void Start() override;
};

// Hides a money pick-up that waits in a springboard's lane on the board or over the last metres before it.
// It looks once, when the pick-up first shows: the level's springboards stand as entities by then.
class ClearOfSpringboards : public engine::core::Behaviour {
  public:
    // The stretch before a board's foot kept clear.
    float runUp = 15.0f;

  protected:
    void Start() override;
};

}  // namespace doorzone::content

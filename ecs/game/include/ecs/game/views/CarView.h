#pragma once

#include <ecs/game/views/LinkableView.h>

#include <engine/core/Transform.h>

namespace doorzone {

// A parked car. Its template's first child holds the car variants as inactive children, each with its two
// doors as children 0 (used on the positive-x side) and 1.
class CarView : public LinkableView {
  public:
    // The door that opens toward the road; set by Link.
    engine::core::Transform* door = nullptr;
    // The car stands on the positive-x side; set by Link.
    bool side = false;

    // Stores the entity, moves the object under "[CARS]" (world position kept), activates a random variant,
    // picks the door of its side (the other door's trigger stays off), and keeps the money pick-up with
    // probability 0.15 (switching it on or off).
    void Link(engine::ecs::Entity entity) override;
    // Reads (get-or-add) the entity's SideComponent into `side`.
    bool DetectSide(engine::ecs::Entity entity);
    // Swings the door open toward the road over 0.4 / speed * 10 seconds, the shortest way.
    void OpenDoor(float speed);
};

}  // namespace doorzone

#pragma once

#include <ecs/game/views/ICarParts.h>
#include <ecs/game/views/LinkableView.h>

#include <engine/core/Transform.h>

#include <memory>

namespace doorzone {

// A parked car. Its first child holds the car variants, each with its two doors as children 0 (used on the
// positive-x side) and 1: either all of them as inactive children, or none until linking builds the one it
// picks from `parts`.
class CarView : public LinkableView {
  public:
    // The door that opens toward the road; set by Link.
    engine::core::Transform* door = nullptr;
    // The car stands on the positive-x side; set by Link.
    bool side = false;
    // Builds the variant and the pick-up on demand; without it the template holds them.
    std::shared_ptr<const ICarParts> parts;

    // Stores the entity, moves the object under "[CARS]" (world position kept), activates a random variant,
    // picks the door of its side (the other door's trigger stays off), and keeps the money pick-up with
    // probability 0.15 (switching it on or off). With `parts`, the variant and the pick-up are built then;
    // a car linked again keeps the variant it shows.
    void Link(engine::ecs::Entity entity) override;
    // Reads (get-or-add) the entity's SideComponent into `side`.
    bool DetectSide(engine::ecs::Entity entity);
    // Swings the door open toward the road over 0.4 / speed * 10 seconds, the shortest way.
    void OpenDoor(float speed);

  private:
    engine::core::Transform* PickVariant(engine::core::Transform& variants);
    void KeepPickUp(bool keep);

    bool builtPickUp_ = false;
};

}  // namespace doorzone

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
    // Swings the door open toward the road (to kOpenYawSide or kOpenYawOtherSide degrees about y), the
    // shortest way, over kOpenSeconds at kOpenSecondsSpeed, less the faster the rider comes.
    void OpenDoor(float speed);

    static constexpr float kOpenYawSide = 193.0f;
    static constexpr float kOpenYawOtherSide = 167.0f;
    static constexpr float kOpenSeconds = 0.4f;
    static constexpr float kOpenSecondsSpeed = 10.0f;

  private:
    engine::core::Transform* PickVariant(engine::core::Transform& variants);
    void KeepPickUp(bool keep);

    bool builtPickUp_ = false;
};

}  // namespace doorzone

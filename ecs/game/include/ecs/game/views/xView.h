#pragma once

#include <ecs/game/views/InteractableView.h>

#include <cstdint>

namespace doorzone {

// A multiplier gate past the ramp. The first child of the gates' parent is the firework object.
class xView : public InteractableView {
  public:
    // The gate's multiplier.
    std::int32_t x = 1;

    // Moves the firework under this gate, places it at the rider's x, kFireworkAbove over the gate and
    // kFireworkBeyond past it, tints its particles with the gate's material and switches it on. Does nothing
    // when the parent has no children.
    void ActivateFirework();

    static constexpr float kFireworkAbove = 4.0f;
    static constexpr float kFireworkBeyond = 5.0f;
};

}  // namespace doorzone

#pragma once

#include <ecs/game/level/LevelLayout.h>

#include <engine/core/Behaviour.h>

#include <cstdint>

namespace doorzone {

// The game scene's movement and level-size settings (a scene object). The scene may set other values;
// these are the defaults the code holds.
class PlayerConfigSettings : public engine::core::Behaviour {
  public:
    // Lowest forward speed; scooters ride at half of it.
    float minSpeed = 10.0f;
    float maxSpeed = 50.0f;
    // Speed gained per press.
    float speedAdd = 2.0f;
    // Speed lost per second without a press.
    float speedSub = 3.0f;
    // Distance of the rider from the road's centre line.
    float bicyclePosX = level_layout::kBicycleLaneX;
    // Road chunks of level 0; each level adds two.
    std::int32_t numberOfChunks = 10;
};

}  // namespace doorzone

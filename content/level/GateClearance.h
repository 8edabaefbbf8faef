#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/GameObject.h>

#include <vector>

namespace doorzone::content {

// Keeps the gates' tall and wide parts out of the way of the camera that follows the rider over them. An
// arch (posts, beam, sign) goes once the camera comes within `archMargin` of it, or once the rider has
// stopped beyond it: the win camera backs away behind the rider, and an arch between them would stand
// across the picture. A floor numeral goes while the camera is within `floorMargin` of it, where it would
// lie under the camera and fill the bottom of the screen, and once the stopped rider is beyond its gate: the
// win shows the numeral of the gate that pays.
class GateClearance : public engine::core::Behaviour {
  public:
    struct Part {
        engine::core::GameObject* object = nullptr;
        float z = 0.0f;  // along the road from this object
        bool floor = false;
        float gateEnd = 0.0f;  // a floor numeral's gate ends here
    };
    std::vector<Part> parts;
    float archMargin = 2.0f;
    float floorMargin = 3.0f;

  protected:
    void LateUpdate() override;
};

}  // namespace doorzone::content

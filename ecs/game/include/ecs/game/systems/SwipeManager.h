#pragma once

#include <ecs/game/systems/Swipe.h>

#include <engine/core/Behaviour.h>
#include <engine/core/Callbacks.h>

#include <glm/vec2.hpp>

#include <optional>

namespace doorzone {

// A mouse-based four-direction swipe detector with the primary button. A gesture shorter than minSwipeLength
// pixels, or one 30 to 60 degrees off the nearest axis, reports nothing.
class SwipeManager : public engine::core::Behaviour {
  public:
    // Scene value, pixels.
    float minSwipeLength = 200.0f;
    // Listeners attached in the scene.
    engine::core::Callbacks<Swipe> onSwipeDetected{"SwipeManager.onSwipeDetected"};

    // The direction of a gesture from `from` to `to`, or nothing.
    std::optional<Swipe> Classify(glm::vec2 from, glm::vec2 to) const;

  protected:
    void Update() override;

  private:
    glm::vec2 _firstPressPos{0.0f};
    glm::vec2 _secondPressPos{0.0f};
    glm::vec2 _currentSwipe{0.0f};
};

}  // namespace doorzone

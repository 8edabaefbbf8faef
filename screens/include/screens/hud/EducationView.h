#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Transform.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <simpleui/UiView.h>

#include <array>

namespace doorzone {

// Its first child is the side-swipe hint, its second child the tap hint.
class EducationView : public SimpleUi::UiView {
  public:
    // What each hint card animates and counts down with, in the children's order.
    struct Hint {
        // The hand showing the gesture: it sweeps from side to side (swipe) or presses (tap).
        engine::core::Ref<engine::core::Transform> hand;
        // The bar that empties while the ride waits, and the seconds left beside it.
        engine::core::Ref<engine::ui::RectTransform> waitFill;
        engine::core::Ref<engine::ui::Text> waitText;
    };
    std::array<Hint, 2> hints;
};

}  // namespace doorzone

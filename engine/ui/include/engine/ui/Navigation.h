#pragma once

#include <engine/core/Ref.h>

namespace engine::ui {

class Selectable;

// How a selectable finds its neighbours for keyboard and gamepad moves. The values are flags:
// Automatic = Horizontal | Vertical.
enum class NavigationMode {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Automatic = 3,
    Explicit = 4,
};

// True when the mode searches geometrically along the horizontal (left/right) or vertical (up/down) axis.
inline bool HasHorizontal(NavigationMode mode) {
    return (static_cast<int>(mode) & 1) != 0;
}
inline bool HasVertical(NavigationMode mode) {
    return (static_cast<int>(mode) & 2) != 0;
}

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    // With Horizontal or Vertical mode: moving past the last widget continues at the farthest one behind.
    bool wrapAround = false;
    // Neighbours for Explicit mode; they read as empty once destroyed.
    core::Ref<Selectable> selectOnUp;
    core::Ref<Selectable> selectOnDown;
    core::Ref<Selectable> selectOnLeft;
    core::Ref<Selectable> selectOnRight;
};

}  // namespace engine::ui

#pragma once

namespace SimpleUi {

// What a window is asked to be. The stack only ever uses the three shared instances below.
struct UiWindowState {
    bool IsActive = false;
    bool InFocus = false;

    static const UiWindowState IsActiveAndFocus;
    static const UiWindowState IsActiveNotFocus;
    static const UiWindowState NotActiveNotFocus;
};

inline constexpr UiWindowState UiWindowState::IsActiveAndFocus{true, true};
inline constexpr UiWindowState UiWindowState::IsActiveNotFocus{true, false};
inline constexpr UiWindowState UiWindowState::NotActiveNotFocus{false, false};

// One entry of a controller's state history: the window's state plus the controller's index in its window.
struct UiControllerState {
    bool IsActive = false;
    bool InFocus = false;
    int Order = 0;

    bool operator==(const UiControllerState&) const = default;
};

}  // namespace SimpleUi

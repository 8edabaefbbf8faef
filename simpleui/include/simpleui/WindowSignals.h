#pragma once

#include <optional>
#include <string>
#include <typeindex>

namespace SimpleUi {

class IWindow;

// The window signals of one stack; each is declared and fired with the stack's EWindowLayer as identifier.

// Open a window, found by class (Type) or, without one, by Name.
struct SignalOpenWindow {
    std::optional<std::type_index> Type;
    std::optional<std::string> Name;

    static SignalOpenWindow FromType(std::type_index type) { return SignalOpenWindow{type, std::nullopt}; }
    static SignalOpenWindow FromName(std::string name) {
        return SignalOpenWindow{std::nullopt, std::move(name)};
    }
};

// Close the top window.
struct SignalBackWindow {};

// Go back until one window is left.
struct SignalOpenRootWindow {};

// Fired by the stack: this window became the active one.
struct SignalActiveWindow {
    IWindow* Window = nullptr;
};

// Fired by the stack right after SignalActiveWindow: this window has the input focus.
struct SignalFocusWindow {
    IWindow* Window = nullptr;
};

// Fired by the stack: this window was closed by going back.
struct SignalCloseWindow {
    IWindow* Window = nullptr;
};

}  // namespace SimpleUi

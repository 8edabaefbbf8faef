#pragma once

#include <engine/input/InputState.h>

namespace engine::input {

// Static access to the frame's input, for behaviours: forwards to the current InputState (the one the
// running InputModule owns). With none set, every query answers "nothing pressed, no touches".
class Input {
  public:
    Input() = delete;

    // The state that the static queries read; null restores the empty state.
    static void SetCurrent(InputState* state);
    static InputState& current();
    // Hands an SDL event to the current state (ignored when there is none), for the window's event pump.
    static void HandleEvent(const SDL_Event& event);

    static int touchCount() { return current().touchCount(); }
    static const Touch& GetTouch(int index) { return current().GetTouch(index); }
    static bool GetMouseButton(int button) { return current().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return current().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return current().GetMouseButtonUp(button); }
    static glm::vec2 mousePosition() { return current().mousePosition(); }
    static glm::vec2 mouseScrollDelta() { return current().mouseScrollDelta(); }
    static bool GetKey(Key key) { return current().GetKey(key); }
    static bool GetKeyDown(Key key) { return current().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return current().GetKeyUp(key); }
    static bool anyKeyDown() { return current().anyKeyDown(); }
    static bool windowHidden() { return current().windowHidden(); }
    static int gamepadCount() { return current().gamepadCount(); }
    static const Gamepad& GetGamepad(int index) { return current().GetGamepad(index); }
    static bool GetGamepadButton(GamepadButton b) { return current().GetGamepadButton(b); }
    static bool GetGamepadButtonDown(GamepadButton b) { return current().GetGamepadButtonDown(b); }
    static bool GetGamepadButtonUp(GamepadButton b) { return current().GetGamepadButtonUp(b); }
};

}  // namespace engine::input

#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::input {

// Buttons of a game controller; the values are SDL's game-controller button numbers.
enum class GamepadButton {
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Axes of a game controller; the values are SDL's game-controller axis numbers.
enum class GamepadAxis { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// One connected game controller, as of the current frame.
class Gamepad {
  public:
    Gamepad(std::int32_t id, std::string name) : id_(id), name_(std::move(name)) {}

    // SDL's instance id of the controller (script pads use ids from InputScript).
    std::int32_t id() const { return id_; }
    const std::string& name() const { return name_; }

    bool GetButton(GamepadButton button) const { return held_.test(Index(button)); }
    bool GetButtonDown(GamepadButton button) const { return down_.test(Index(button)); }
    bool GetButtonUp(GamepadButton button) const { return up_.test(Index(button)); }
    // Sticks in [-1, 1] with y up (pushing a stick forward is positive); triggers in [0, 1]. No dead zone.
    float GetAxis(GamepadAxis axis) const { return axes_[Index(axis)]; }

  private:
    friend class InputState;
    static std::size_t Index(GamepadButton b) { return static_cast<std::size_t>(b); }
    static std::size_t Index(GamepadAxis a) { return static_cast<std::size_t>(a); }

    std::int32_t id_;
    std::string name_;
    std::bitset<static_cast<std::size_t>(GamepadButton::Count)> held_, down_, up_;
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes_{};
};

// Case-insensitive names: "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
// "leftshoulder", "rightshoulder", "dpadup", "dpaddown", "dpadleft", "dpadright".
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);
// Case-insensitive names: "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name);

}  // namespace engine::input

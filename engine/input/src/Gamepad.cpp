/*
 * Turns button and axis names into enumerators by a linear, case-insensitive search of two tables
 * in which a name's position is its enumerator's value. An unknown name gives nullopt.
 */
#include <engine/input/Gamepad.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine::input {
namespace {

// The size test must come first: std::equal gets no end for `b` and would read past a shorter one.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Entry i must name the enumerator with value i, because the parser casts the index back: "dpadup"
// sits at 11, the value of DpadUp.
constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)> kButtonNames{
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpadup",
    "dpaddown",
    "dpadleft",
    "dpadright"};

constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadAxis::Count)> kAxisNames{
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

}  // namespace

std::optional<GamepadButton> ParseGamepadButton(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (EqualsIgnoreCase(kButtonNames[i], name)) {
            return static_cast<GamepadButton>(i);
        }
    }
    return std::nullopt;
}

std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
        if (EqualsIgnoreCase(kAxisNames[i], name)) {
            return static_cast<GamepadAxis>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine::input

/*
 * Lets several navigation directions share one value.
 */
#pragma once

namespace SimpleUi {

// Navigation directions, as flags.
enum class Direction : int { None = 0, Up = 2, Down = 4, Left = 8, Right = 16 };

constexpr Direction operator|(Direction a, Direction b) {
    return static_cast<Direction>(static_cast<int>(a) | static_cast<int>(b));
}
// Up | Left is 10: testing Down gives 10 & 4 = 0, false. None never matches.
constexpr bool HasFlag(Direction flags, Direction flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace SimpleUi

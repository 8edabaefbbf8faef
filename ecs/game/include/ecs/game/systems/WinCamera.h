#pragma once

namespace doorzone {

// Where the follow camera goes in the win scene (local to the stopped player; world x 0). It rises above
// the arches of the gates behind the rider before it backs off, so it never passes through a beam or a sign,
// and it stays near enough that the rider's win pose reads; it looks down at the rider.
inline constexpr float kWinCameraHeight = 10.5f;
inline constexpr float kWinCameraBack = -12.0f;
// Seconds of the win timeline the rise takes (the backing off takes 3).
inline constexpr float kWinCameraRiseSeconds = 0.6f;
// The height above the rider's feet the camera looks at.
inline constexpr float kWinCameraLookHeight = 1.0f;

}  // namespace doorzone

#pragma once

namespace doorzone {

// Seconds the camera takes to pull back after a crash; the fail window opens when it is done.
inline constexpr float kCrashCameraSeconds = 3.0f;
// Where the follow camera ends up after a crash (local to the stopped player): close enough that the rider
// and what hit them fill the frame, high enough to see both over the parked cars.
inline constexpr float kCrashCameraHeight = 7.0f;
inline constexpr float kCrashCameraBack = -11.0f;
// Seconds the camera takes to turn from the riding view to the middle of the rider and the hazard.
inline constexpr float kCrashCameraTurnSeconds = 1.2f;

}  // namespace doorzone

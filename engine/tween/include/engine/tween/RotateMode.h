#pragma once

namespace engine::tween {

// How a rotation tween travels toward its Euler target.
enum class RotateMode {
    // To the target orientation along the shortest arc (never more than 180 degrees).
    Fast,
    // Euler angles interpolated one by one from the current ones to the target taken literally, so
    // (0, 720, 0) spins twice.
    FastBeyond360,
    // The target is a turn added to the current rotation, about the world axes.
    WorldAxisAdd,
    // The target is a turn added to the current rotation, about the object's own axes: (0, 90, 0) turns it
    // a quarter about its own up axis, whatever its orientation.
    LocalAxisAdd,
};

}  // namespace engine::tween

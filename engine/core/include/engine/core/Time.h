#pragma once

#include <cstdint>

namespace engine::core {

// Frame time of the running engine; every accessor reads 0 (and SetTimeScale does nothing) without one.
// Values change only in the Time stage at the start of each frame.
class Time {
  public:
    // Seconds of game time the current frame covers: unscaledDeltaTime() * timeScale().
    static float deltaTime();
    // Seconds the current frame covers: the fixed step (headless) or the real time since the previous frame,
    // capped at the maximum step (windowed).
    static float unscaledDeltaTime();
    static float timeScale();
    // Negative scales are clamped to 0.
    static void SetTimeScale(float scale);
    // Game time including the current frame.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    // Frames begun so far: 1 during the first frame, 0 before it.
    static std::int64_t frameCount();
    // Real seconds since the engine was created.
    static float realtimeSinceStartup();
};

// The engine-owned state behind Time.
struct Clock {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double timeScale = 1.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
};

}  // namespace engine::core

#pragma once

#include <engine/core/Engine.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

// Header only, on the engine's core: only tests that run an engine include it.
namespace doorzone::test {

// Settings of a headless engine whose runs repeat: fixed frames of `frameTime`, the shared generator seeded.
inline engine::core::EngineConfig Seeded(std::uint32_t seed, double frameTime = 1.0 / 60.0) {
    engine::core::EngineConfig config;
    config.fixedStep = true;
    config.fixedDeltaTime = frameTime;
    config.seed = seed;
    return config;
}

// Runs `n` frames.
inline void Frames(engine::core::Engine& engine, int n = 1) {
    for (int i = 0; i < n; ++i) {
        engine.Step();
    }
}

// Steps frames until `done` holds, pausing between frames so that worker threads and servers get to run;
// false after a minute of real time (a loaded machine under a sanitizer is slow even to answer locally).
inline bool StepUntil(engine::core::Engine& engine, const std::function<bool()>& done,
                      std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return done();
        }
        engine.Step();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

}  // namespace doorzone::test

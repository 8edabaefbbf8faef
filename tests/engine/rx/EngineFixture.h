#pragma once

#include <engine/core/Engine.h>
#include <engine/core/Time.h>
#include <engine/rx/FrameScheduler.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include <test_support/HeadlessEngine.h>

namespace engine::rx::testing {

// A headless engine at a fixed 1/60 s step with the main scheduler attached.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : engine_(std::make_unique<core::Engine>(core::EngineConfig{})) {
        FrameScheduler::Initialize();
    }

    // A fresh engine in place of the current one (only one may be alive).
    void Restart() {
        engine_.reset();
        engine_ = std::make_unique<core::Engine>(core::EngineConfig{});
        FrameScheduler::Initialize();
    }
    void RunFrames(int count) { doorzone::test::Frames(*engine_, count); }
    static std::int64_t Frame() { return core::Time::frameCount(); }
    core::Engine& engine() { return *engine_; }

    std::unique_ptr<core::Engine> engine_;
};

}  // namespace engine::rx::testing

#pragma once

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include <engine/render/GlRenderer.h>
#include <engine/render/RenderError.h>
#include <engine/render/Window.h>

#include <test_support/Display.h>

// One hidden window and renderer per test. Skips only when there is no display at all; a display that
// cannot give an OpenGL 3.3 context fails the test.
class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!doorzone::test::HasDisplay()) {
            GTEST_SKIP() << "no display; run under xvfb-run";
        }
        window_ = std::make_unique<engine::render::Window>(doorzone::test::HiddenWindow());
        renderer_ = std::make_unique<engine::render::GlRenderer>(*window_);
    }

    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    engine::render::Window& window() { return *window_; }
    engine::render::GlRenderer& renderer() { return *renderer_; }

  private:
    std::unique_ptr<engine::render::Window> window_;
    std::unique_ptr<engine::render::GlRenderer> renderer_;
};

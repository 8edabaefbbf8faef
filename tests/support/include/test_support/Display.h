#pragma once

#include <engine/render/Window.h>

#include <cstdlib>

// Header only, on the engine's renderer: only window tests include it.
namespace doorzone::test {

// Whether there is a display to open windows on; window tests skip without one (run them under xvfb-run).
inline bool HasDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// A window test's window: hidden, and without vsync so that frames never wait for the display.
inline engine::render::WindowOptions HiddenWindow() {
    engine::render::WindowOptions options;
    options.vsync = false;
    options.hidden = true;
    return options;
}

}  // namespace doorzone::test

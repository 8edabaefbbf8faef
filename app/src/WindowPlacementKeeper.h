#pragma once

#include <engine/core/Engine.h>
#include <engine/platform/Preferences.h>
#include <engine/render/Window.h>

namespace doorzone {

// The game window's size, position and full-screen state across runs: restored from the preferences once
// the window is open (a size larger than the display is clamped by the window), kept there at quit. F11
// toggles full screen; `--fullscreen` starts in it.
class WindowPlacementKeeper {
  public:
    static constexpr const char* kX = "Window.X";
    static constexpr const char* kY = "Window.Y";
    static constexpr const char* kWidth = "Window.Width";
    static constexpr const char* kHeight = "Window.Height";
    static constexpr const char* kFullscreen = "Window.Fullscreen";

    WindowPlacementKeeper(engine::core::Engine& engine, engine::render::Window& window,
                          engine::platform::Preferences& preferences, bool startFullscreen);
    ~WindowPlacementKeeper();
    WindowPlacementKeeper(const WindowPlacementKeeper&) = delete;
    WindowPlacementKeeper& operator=(const WindowPlacementKeeper&) = delete;

  private:
    void Store();

    engine::core::Engine& engine_;
    engine::render::Window& window_;
    engine::platform::Preferences& preferences_;
    engine::core::HookId keyHook_ = 0;
    engine::core::CallbackId quitHook_{};
};

}  // namespace doorzone

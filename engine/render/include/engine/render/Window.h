#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;
union SDL_Event;

namespace engine::render {

struct WindowOptions {
    std::string title = "doorzone";
    // Size in window units (portrait phone shape by default).
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    // Multisampling of the frame (0 or 1 for none); capped at what the driver offers.
    int msaaSamples = 4;
    // Keeps the window off screen (still drawable), for tools and tests.
    bool hidden = false;
};

// Where a window stands on the desktop: position and size in window units as last seen out of full screen,
// and whether it is in full screen.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

// The SDL window and its OpenGL 3.3 core context, current on the calling (main) thread.
class Window {
  public:
    // Opens the window; throws RenderError with a readable reason when there is no display or no
    // OpenGL 3.3 core context to be had.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    std::uint32_t Id() const { return id_; }
    const WindowOptions& Options() const { return options_; }

    // Size in window units, the units of mouse events.
    glm::ivec2 Size() const { return size_; }
    // Size of the frame buffer in pixels.
    glm::ivec2 DrawableSize() const { return drawableSize_; }
    // Pixels per window unit.
    float PixelScale() const;

    // Reacts to window events of this window: resize and DPI changes refresh the sizes, close requests
    // (and SDL_QUIT) call the close handler. Returns true when the event concerned this window.
    bool HandleEvent(const SDL_Event& event);
    // Replaces what a close request does; by default it asks the engine to quit.
    void SetCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }
    bool CloseRequested() const { return closeRequested_; }
    // True after the window was uncovered or resized, until the next Present.
    bool NeedsRedraw() const { return needsRedraw_; }

    void SetTitle(const std::string& title);
    // Syncs presents to the display; where the driver cannot, presents are paced to 60 a second.
    void SetVsync(bool on);
    // Shows the back buffer.
    void Present();
    // Re-reads the sizes from SDL (done by HandleEvent; call it after changing the size yourself).
    void RefreshSize();
    void Resize(int width, int height);

    // Full screen at the desktop's resolution on the display the window is on; leaving it restores the
    // window's last placement.
    void SetFullscreen(bool on);
    bool Fullscreen() const;
    WindowPlacement Placement() const;
    // Moves and sizes the window, kept within the usable area of the display its middle lands on (the
    // first display when none), then enters or leaves full screen.
    void Place(const WindowPlacement& placement);

  private:
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::uint32_t id_ = 0;
    glm::ivec2 size_{0};
    glm::ivec2 drawableSize_{0};
    std::function<void()> onClose_;
    bool closeRequested_ = false;
    bool needsRedraw_ = true;
    bool paced_ = false;
    WindowPlacement windowed_;
    void RememberWindowedPlacement();
    std::chrono::steady_clock::time_point lastPresent_{};
    // The work of each frame (present to present without the pacing wait), from the 61st present on, in
    // 0.1 ms bins; logged when the window closes (scripts/measure-frames reads it).
    std::array<std::uint32_t, 1001> frameWork_{};
    std::int64_t presents_ = 0;
    double frameWorkSum_ = 0.0;
    double frameWorkMax_ = 0.0;
    double intervalSum_ = 0.0;
};

}  // namespace engine::render

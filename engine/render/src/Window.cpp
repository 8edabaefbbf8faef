/*
 * Opens an SDL window with an OpenGL context, keeps its sizes and placement up to date and paces
 * and times its frames. HandleEvent turns SDL events into close requests, size refreshes and the
 * needsRedraw_ flag, which Present clears after the swap. windowed_ holds the last placement that
 * was neither full screen, maximised nor minimised, so leaving full screen can restore it. Present
 * also gathers work times, which the destructor sums up in the log before it tears down the
 * context, the window and the video subsystem in that order.
 */
#include <engine/render/Window.h>

#include <algorithm>
#include <string>
#include <thread>

#include <SDL.h>
#include <engine/core/Log.h>
#include "GlApi.h"

#include <engine/core/Engine.h>
#include <engine/render/RenderError.h>

#include "GlContext.h"
#include "SdlVideoError.h"

namespace engine::render {

using detail::SdlError;

namespace {
// Start-up frames (program builds, the first uploads, the pipelines' JIT) are not a frame's usual work.
constexpr std::int64_t kUncountedPresents = 60;
}  // namespace

Window::Window(const WindowOptions& options) : options_(options) {
    // The engine is looked up when the window closes, not now, so the window can exist before or
    // without one.
    onClose_ = [] {
        if (core::Engine* engine = core::Engine::TryCurrent()) {
            engine->Quit();
        }
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw detail::VideoStartError();
    }
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    detail::RequestGlContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own multisampled frame buffer, so the window needs neither depth nor
    // samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    flags |= options.hidden ? static_cast<Uint32>(SDL_WINDOW_HIDDEN) : static_cast<Uint32>(SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (window_ == nullptr) {
        // The message is copied before the clean-up, whose own SDL calls could replace the last
        // error.
        const std::string reason = SdlError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("[Window] Cannot open a window: " + reason);
    }
    context_ = SDL_GL_CreateContext(window_);
    // Creating the context also makes it current, which querying GL needs; without a context the
    // shortfall is left empty and SDL's error serves as the reason.
    const std::string shortfall = context_ != nullptr ? detail::GlContextShortfall() : std::string();
    if (context_ == nullptr || !shortfall.empty()) {
        const std::string reason = context_ == nullptr ? SdlError() : shortfall;
        if (context_ != nullptr) {
            SDL_GL_DeleteContext(context_);
        }
        // The destructor does not run when a constructor throws, so what was opened is undone here
        // by hand.
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError(std::string("[Window] ") + detail::kGlRequirement + " is not available: " + reason);
    }
    id_ = SDL_GetWindowID(window_);
    SetVsync(options.vsync);
    RefreshSize();
    RememberWindowedPlacement();
    core::Log().info("[Window] {}x{} ({}x{} pixels), {} on {}", size_.x, size_.y, drawableSize_.x,
                     drawableSize_.y, reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Window::~Window() {
    const std::int64_t counted = presents_ - kUncountedPresents;
    if (counted > 0) {
        std::int64_t seen = 0;
        std::size_t bin = 0;
        for (; bin + 1 < frameWork_.size(); ++bin) {
            seen += frameWork_[bin];
            // Integer form of seen / counted >= 0.95: of 200 counted frames it stops at the bin
            // that brings seen to 190. The loop ends short of the last bin, which is then the
            // answer by default. A bin is 0.1 ms wide and the log gives its upper edge, so
            // stopping at bin 41 reports 4.2 ms.
            if (seen * 20 >= counted * 19) {
                break;
            }
        }
        core::Log().info(
            "[Window] {} frames after the first {}: work (without the pacing wait) mean {:.2f} ms, "
            "95th percentile {:.1f} ms, max {:.1f} ms; {:.1f} frames a second",
            counted, kUncountedPresents, frameWorkSum_ / static_cast<double>(counted),
            static_cast<double>(bin + 1) * 0.1, frameWorkMax_,
            intervalSum_ > 0.0 ? 1000.0 * static_cast<double>(counted) / intervalSum_ : 0.0);
    }
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

float Window::PixelScale() const {
    // Pixels per window unit: 1600 pixels across 800 units give 2. A zero width falls back to 1
    // instead of dividing by zero.
    return size_.x > 0 ? static_cast<float>(drawableSize_.x) / static_cast<float>(size_.x) : 1.0f;
}

bool Window::HandleEvent(const SDL_Event& event) {
    // A quit event belongs to no window, so it is handled before the window id check.
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        if (onClose_) {
            onClose_();
        }
        return true;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != id_) {
        return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            if (onClose_) {
                onClose_();
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            RefreshSize();
            RememberWindowedPlacement();
            needsRedraw_ = true;
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberWindowedPlacement();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            needsRedraw_ = true;
            break;
        default:
            break;
    }
    return true;
}

void Window::RememberWindowedPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // Full screen, maximised and minimised geometry is not what a return to windowed mode should
    // restore, so the last normal one is kept.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

bool Window::Fullscreen() const {
    // The desktop full screen flag includes this bit, so the mode SetFullscreen uses is recognised
    // too.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool on) {
    if (on == Fullscreen()) {
        return;
    }
    if (on) {
        // Must come before the switch: afterwards the window already has the full screen geometry
        // and would not be recorded.
        RememberWindowedPlacement();
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        core::Log().warn("[Window] Cannot {} full screen: {}", on ? "enter" : "leave", SdlError());
        return;
    }
    if (!on) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    RefreshSize();
    needsRedraw_ = true;
    core::Log().info("[Window] Full screen {}: {}x{}", on ? "on" : "off", size_.x, size_.y);
}

WindowPlacement Window::Placement() const {
    WindowPlacement placement = windowed_;
    placement.fullscreen = Fullscreen();
    return placement;
}

// Moves the window to a saved placement, fitted to the displays present now. Full screen is left
// first so that size and position apply to the windowed state, and entered again at the end if the
// placement asks for it.
void Window::Place(const WindowPlacement& placement) {
    SetFullscreen(false);
    int width = std::max(placement.width, 1);
    int height = std::max(placement.height, 1);
    // The middle of the window picks the display: at x 1800 and 400 wide it is 2000, past the
    // right edge of a 1920 wide display at 0. If no display contains it, display 0 is used.
    const SDL_Point middle{placement.x + width / 2, placement.y + height / 2};
    int display = 0;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
            display = i;
            break;
        }
    }
    SDL_Rect usable{placement.x, placement.y, width, height};
    // The usable bounds leave out areas such as the task bar; the full bounds are the fallback.
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        SDL_GetDisplayBounds(display, &usable);
    }
    // Shrinking comes first, as it keeps the upper limit of each clamp from falling below the
    // lower. In a usable width of 1920 from 0, an 800 wide window at x 1500 moves to 1120.
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
    const int x = std::clamp(placement.x, usable.x, usable.x + usable.w - width);
    const int y = std::clamp(placement.y, usable.y, usable.y + usable.h - height);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, x, y);
    RefreshSize();
    windowed_ = WindowPlacement{x, y, width, height, false};
    needsRedraw_ = true;
    SetFullscreen(placement.fullscreen);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::SetVsync(bool on) {
    // Cleared first, so a successful call leaves pacing to the driver; it is set again only when
    // vsync was wanted and refused.
    paced_ = false;
    // Adaptive vsync first, as it avoids stalls on a missed frame; fall back to plain vsync.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) {
        return;
    }
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        // Without it (a virtual display, say) the frames are paced by the clock instead of spinning.
        paced_ = on;
        core::Log().warn("[Window] Cannot set vsync {}: {}{}", on ? "on" : "off", SdlError(),
                         on ? "; frames are paced to 60 a second" : "");
    }
}

void Window::Present() {
    const auto ready = std::chrono::steady_clock::now();
    // The pacing wait after the driver has finished drawing: not part of the frame's work.
    std::chrono::steady_clock::duration idle{};
    // The first present is never held.
    if (paced_ && lastPresent_ != std::chrono::steady_clock::time_point{}) {
        // A software driver draws at the swap unless handed the frame first: flushed here, it draws while
        // this thread waits, and the frame costs the longer of the two instead of their sum.
        const auto due = lastPresent_ + std::chrono::microseconds(16667);
        // Unless the driver is seen done before the slot ends, the wait held nothing back.
        auto drawn = std::chrono::steady_clock::time_point::max();
        // Waiting with the flush bit hands the commands to the driver and reports when drawing is
        // done, for at most the time left in the slot. A frame already late waits 0 ns and merely
        // polls.
        if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) {
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(due - ready).count();
            const GLenum waited = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT,
                                                   static_cast<GLuint64>(std::max<long long>(left, 0)));
            if (waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED) {
                drawn = std::chrono::steady_clock::now();
            }
            glDeleteSync(fence);
        } else {
            glFlush();
        }
        // Fills up the rest of the slot when drawing ended early; returns at once when the due
        // time has passed.
        std::this_thread::sleep_until(due);
        if (drawn != std::chrono::steady_clock::time_point::max()) {
            // If drawing ends 9 ms after the last present, about 7.7 ms of the 16.667 ms slot are
            // idle and are taken off the frame's work below.
            idle = std::chrono::steady_clock::now() - drawn;
        }
    }
    SDL_GL_SwapWindow(window_);
    const auto shown = std::chrono::steady_clock::now();
    // Counting starts at the 61st present, so lastPresent_ already holds a real time when the
    // interval is formed.
    if (++presents_ > kUncountedPresents) {
        const auto interval = shown - lastPresent_;
        intervalSum_ += std::chrono::duration<double, std::milli>(interval).count();
        const double ms = std::chrono::duration<double, std::milli>(interval - idle).count();
        frameWorkSum_ += ms;
        frameWorkMax_ = std::max(frameWorkMax_, ms);
        // Bins are 0.1 ms wide, so 4.25 ms lands in bin 42; longer frames than the table covers
        // share the last bin.
        ++frameWork_[std::min(frameWork_.size() - 1, static_cast<std::size_t>(ms * 10.0))];
    }
    // Taken after the swap, so the next slot is measured from when this frame was handed over, and
    // a late frame is not made up for by shorter ones.
    lastPresent_ = shown;
    needsRedraw_ = false;
}

void Window::RefreshSize() {
    SDL_GetWindowSize(window_, &size_.x, &size_.y);
    SDL_GL_GetDrawableSize(window_, &drawableSize_.x, &drawableSize_.y);
}

void Window::Resize(int width, int height) {
    // The cached sizes are read back rather than set from the arguments, as the window system may
    // grant a different size.
    SDL_SetWindowSize(window_, width, height);
    RefreshSize();
}

}  // namespace engine::render

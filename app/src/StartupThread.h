#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

#include <engine/core/ParallelWork.h>

#include <SDL2/SDL_thread.h>

namespace doorzone {

// Whether the main thread has started SDL's video (made the window, or failed to). Starting SDL subsystems
// is not thread-safe, so the start-up thread waits for this before it starts another (the sound output).
class VideoStart {
  public:
    // Main thread; later calls do nothing.
    void Report(bool windowOpened) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (reported_) {
                return;
            }
            reported_ = true;
            windowFailed_ = !windowOpened;
        }
        changed_.notify_all();
    }
    // Blocks until reported.
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return reported_; });
    }
    // True once the window is known to have failed, so the rest of the start-up can be skipped.
    bool WindowFailed() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return windowFailed_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool reported_ = false;
    bool windowFailed_ = false;
};

// Composes the game on its own thread while the main thread opens the window and its GL context (SDL's
// video start, Mesa's driver: most of the time to the first frame), so the two overlap. In a browser the
// composition runs on the main thread at Join, after the window (see engine::core::ParallelWork).
class StartupThread {
  public:
    StartupThread(VideoStart& video, std::function<void()> work)
        : video_(video), work_([work = std::move(work)] {
              // SDL frees a thread's error text at its end only for threads it made: this one sets it when
              // the sound output cannot open.
              struct SdlThreadState {
                  ~SdlThreadState() { SDL_TLSCleanup(); }
              } state;
              work();
          }) {}
    // However the main thread leaves, the video is reported (as failed unless it was) and the work waited
    // for.
    ~StartupThread() { video_.Report(false); }
    StartupThread(const StartupThread&) = delete;
    StartupThread& operator=(const StartupThread&) = delete;

    // Waits for the work to end and rethrows what it threw.
    void Join() { work_.Join(); }

  private:
    VideoStart& video_;
    // Last, so video_ exists before the work starts.
    engine::core::ParallelWork work_;
};

}  // namespace doorzone

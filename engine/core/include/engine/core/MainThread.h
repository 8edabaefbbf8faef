#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::core {

// Work handed to the main thread. Post may be called from any thread; the engine drains the queue once per
// frame at the start of the Routines stage. Work posted while draining runs in the next frame.
class MainThread {
  public:
    MainThread();

    // Thread-safe.
    void Post(std::function<void()> work);
    // Runs everything posted so far in posting order; a task that throws is logged. Returns the count run.
    std::size_t Drain();
    std::size_t pending() const;
    // True on the thread that created the queue (the engine's thread).
    bool isMainThread() const { return std::this_thread::get_id() == owner_; }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::thread::id owner_;
};

}  // namespace engine::core

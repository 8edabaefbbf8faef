#pragma once

#include <exception>
#include <functional>
#include <thread>

namespace engine::core {

// Start-up work that may overlap the main thread's own. On the desktop it runs on a thread of its own from
// construction; in a browser, where only the main thread may touch the page (canvas, audio, storage), it
// runs on the thread that calls Join, at that call.
class ParallelWork {
  public:
    explicit ParallelWork(std::function<void()> work);
    // Waits for work that started; work that never started (a browser, no Join) never runs.
    ~ParallelWork();
    ParallelWork(const ParallelWork&) = delete;
    ParallelWork& operator=(const ParallelWork&) = delete;

    // Waits for the work to end (or runs it) and rethrows what it threw.
    void Join();

  private:
    std::function<void()> work_;
    std::exception_ptr failure_;
    // Last, so the members above exist before the thread starts.
    std::thread thread_;
};

}  // namespace engine::core

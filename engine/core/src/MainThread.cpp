/*
 * Collects work from other threads and runs it when Drain is called. Posting and swapping out the
 * queue share one mutex.
 */
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>

#include <exception>

namespace engine::core {

MainThread::MainThread() : owner_(std::this_thread::get_id()) {}

void MainThread::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(work));
}

// Work runs without the lock, so it may call Post itself; that work waits for the next Drain.
// Failed items count in the result too.
std::size_t MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log().error("[MainThread] Posted work failed: {}", e.what());
        } catch (...) {
            Log().error("[MainThread] Posted work failed with an unknown exception");
        }
    }
    return batch.size();
}

std::size_t MainThread::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace engine::core

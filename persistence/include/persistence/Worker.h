#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace doorzone {

namespace detail {
// Lowers the calling thread to the lowest nice value (19); failures are ignored.
void LowerCurrentThreadPriority();
// Runs body on a new detached thread at the lowest priority. The thread is created by a launcher thread, so
// the caller pays for a queue hand-off rather than a thread creation, and the new thread is born at the
// launcher's low priority. When no thread can be created, failed runs on the launcher thread instead.
void LaunchThread(std::function<void()> body, std::function<void(std::exception_ptr)> failed);
// Counts background jobs running in the process, for waiting at quit.
void JobStarted();
void JobFinished();
// The exception's text, or "unknown error".
std::string DescribeException(const std::exception_ptr& error);
}  // namespace detail

// One background job: the job, its result or failure, and its completion flag. The flag is set with release
// order after the result is stored, so a thread that sees it (acquire) also sees the result.
template <class T>
class Worker : public std::enable_shared_from_this<Worker<T>> {
  public:
    explicit Worker(std::function<T()> job) : _job(std::move(job)) {}

    // Starts the job on a new detached thread at the lowest priority; the thread keeps the worker alive.
    void Start() {
        detail::JobStarted();
        auto self = this->shared_from_this();
        detail::LaunchThread([self] { self->Run(); },
                             [self](std::exception_ptr error) { self->Fail(error); });
    }

    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    // Set when the job threw (or no thread could be started); valid once IsDone.
    const std::exception_ptr& Error() const { return _error; }
    // The job's result; valid once IsDone without an error.
    T& Result() { return *_result; }

  private:
    void Run() {
        detail::LowerCurrentThreadPriority();
        try {
            _result.emplace(_job());
        } catch (...) {
            _error = std::current_exception();
        }
        _done.store(true, std::memory_order_release);
        detail::JobFinished();
    }
    void Fail(std::exception_ptr error) {
        _error = std::move(error);
        _done.store(true, std::memory_order_release);
        detail::JobFinished();
    }

    std::function<T()> _job;
    std::optional<T> _result;
    std::exception_ptr _error;
    std::atomic<bool> _done{false};
};

template <>
class Worker<void> : public std::enable_shared_from_this<Worker<void>> {
  public:
    explicit Worker(std::function<void()> job) : _job(std::move(job)) {}

    void Start();
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    const std::exception_ptr& Error() const { return _error; }

  private:
    void Run();
    void Fail(std::exception_ptr error);

    std::function<void()> _job;
    std::exception_ptr _error;
    std::atomic<bool> _done{false};
};

// Waits for every background job of the process, at most timeout; true when none is left running.
bool WaitForBackgroundJobs(std::chrono::milliseconds timeout);

}  // namespace doorzone

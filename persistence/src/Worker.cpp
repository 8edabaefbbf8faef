/*
 * Runs each job on its own detached thread and counts the jobs so that the process can wait for
 * them. Start counts the job and queues it for a single launcher thread, which creates the job's
 * thread. Then either Run executes the job or Fail records why no thread could be made; both set
 * the done flag and take the job off the count.
 */
#include <persistence/Worker.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

#include <engine/core/ThreadPriority.h>

namespace doorzone {

namespace {

struct JobCount {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
};

// Never destroyed: detached threads may finish while static objects are being torn down.
JobCount& Jobs() {
    static JobCount* jobs = new JobCount();
    return *jobs;
}

// Either body runs on a new thread or failed is called, not both.
struct Launch {
    std::function<void()> body;
    std::function<void(std::exception_ptr)> failed;
};

// Creates the job threads. Started on first use and never destroyed (it waits for work until the process
// ends); a thread has no priority to restore, so it lowers itself once and its children inherit that.
class Launcher {
  public:
    Launcher() {
        std::thread([this] { Loop(); }).detach();
    }
    void Push(Launch launch) {
        {
            std::lock_guard lock(_mutex);
            _queue.push_back(std::move(launch));
        }
        _wake.notify_one();
    }

  private:
    void Loop() {
        detail::LowerCurrentThreadPriority();
        for (;;) {
            Launch launch;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return !_queue.empty(); });
                launch = std::move(_queue.front());
                _queue.pop_front();
            }
            try {
                // Created outside the lock, so Push does not wait for thread creation.
                std::thread(std::move(launch.body)).detach();
            } catch (...) {
                launch.failed(std::current_exception());
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Launch> _queue;
};

}  // namespace

namespace detail {

void LowerCurrentThreadPriority() {
    engine::core::LowerThisThreadPriority();
}

void LaunchThread(std::function<void()> body, std::function<void(std::exception_ptr)> failed) {
    // Tried once per process: if it fails, the null stays and later launches fail at once, on the
    // caller's thread.
    static Launcher* launcher = [] {
        try {
            return new Launcher();
        } catch (...) {
            return static_cast<Launcher*>(nullptr);
        }
    }();
    if (launcher == nullptr) {
        failed(std::make_exception_ptr(std::runtime_error("[Worker] No thread could be started")));
        return;
    }
    launcher->Push({std::move(body), std::move(failed)});
}

void JobStarted() {
    JobCount& jobs = Jobs();
    std::lock_guard lock(jobs.mutex);
    ++jobs.running;
}

void JobFinished() {
    JobCount& jobs = Jobs();
    {
        std::lock_guard lock(jobs.mutex);
        --jobs.running;
    }
    jobs.changed.notify_all();
}

// Needs a non-null error, since rethrowing a null one is undefined.
std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace detail

void Worker<void>::Start() {
    // Counted before the launch, so WaitForBackgroundJobs also waits for jobs still queued.
    detail::JobStarted();
    auto self = shared_from_this();
    detail::LaunchThread([self] { self->Run(); }, [self](std::exception_ptr error) { self->Fail(error); });
}

void Worker<void>::Fail(std::exception_ptr error) {
    _error = std::move(error);
    _done.store(true, std::memory_order_release);
    detail::JobFinished();
}

void Worker<void>::Run() {
    detail::LowerCurrentThreadPriority();
    try {
        _job();
    } catch (...) {
        _error = std::current_exception();
    }
    // The release store publishes _error to a thread that reads the flag with acquire. It comes
    // before JobFinished, so the flag is set once the count drops.
    _done.store(true, std::memory_order_release);
    detail::JobFinished();
}

bool WaitForBackgroundJobs(std::chrono::milliseconds timeout) {
    JobCount& jobs = Jobs();
    std::unique_lock lock(jobs.mutex);
    // Jobs started during the wait extend it; false means some were still running at the timeout.
    return jobs.changed.wait_for(lock, timeout, [&jobs] { return jobs.running == 0; });
}

}  // namespace doorzone

#include <persistence/Worker.h>

#include <condition_variable>
#include <mutex>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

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

}  // namespace

namespace detail {

void LowerCurrentThreadPriority() {
    // Nice 19 rather than SCHED_IDLE: on a busy machine an idle-class thread may wait for a very long time,
    // and a save should still reach the disk. Lowering one's own priority needs no permission.
    static_cast<void>(setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19));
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
    detail::JobStarted();
    try {
        std::thread([self = shared_from_this()] { self->Run(); }).detach();
    } catch (...) {
        _error = std::current_exception();
        _done.store(true, std::memory_order_release);
        detail::JobFinished();
    }
}

void Worker<void>::Run() {
    detail::LowerCurrentThreadPriority();
    try {
        _job();
    } catch (...) {
        _error = std::current_exception();
    }
    _done.store(true, std::memory_order_release);
    detail::JobFinished();
}

bool WaitForBackgroundJobs(std::chrono::milliseconds timeout) {
    JobCount& jobs = Jobs();
    std::unique_lock lock(jobs.mutex);
    return jobs.changed.wait_for(lock, timeout, [&jobs] { return jobs.running == 0; });
}

}  // namespace doorzone

#pragma once

#include <persistence/ISeparateThreadExecutor.h>
#include <persistence/Worker.h>

#include <engine/core/Log.h>
#include <engine/di/Injection.h>
#include <engine/di/Roles.h>
#include <engine/rx/Disposable.h>
#include <engine/rx/Routine.h>

#include <functional>
#include <memory>
#include <utility>

// The executors: every job gets its own new thread at the lowest priority, and a frame-driven routine on the
// main thread polls the worker's completion flag once per frame (the first check right after the thread
// starts) and then runs the continuation there. Jobs of one executor are not queued behind each other.
//
// A job that throws is logged ("[DefaultSeparateThreadExecutor] Background job failed: <text>") when the
// routine sees it finish, and its continuation does not run. Threads are detached: C++ cannot abort one, so
// disposing the executor only drops the latest job's continuation and leaves the job to finish on its own
// (WaitForBackgroundJobs waits for such jobs at quit).
namespace doorzone {

namespace detail {
void LogJobFailure(const std::exception_ptr& error);
}

template <class T = void>
class DefaultSeparateThreadExecutor : public ISeparateThreadExecutor<T> {
  public:
    using Interfaces = engine::di::Interfaces<ISeparateThreadExecutor<T>>;

    void Execute(std::function<T()> func, std::function<void(T)> mainThreadAction) override {
        auto worker = std::make_shared<Worker<T>>(std::move(func));
        engine::rx::StartRoutine(
            [worker, action = std::move(mainThreadAction)]() mutable -> engine::rx::Routine {
                worker->Start();
                while (!worker->IsDone()) {
                    co_await engine::rx::WaitForNextFrame{};
                }
                if (worker->Error()) {
                    detail::LogJobFailure(worker->Error());
                } else if (action) {
                    action(std::move(worker->Result()));
                }
            });
    }
};

template <>
class DefaultSeparateThreadExecutor<void> : public ISeparateThreadExecutor<void>,
                                            public engine::di::IDisposable {
  public:
    using Interfaces = engine::di::Interfaces<ISeparateThreadExecutor<void>>;

    ~DefaultSeparateThreadExecutor() override;

    void Execute(std::function<void()> action, std::function<void()> mainThreadAction) override;
    // Drops the latest job's continuation; the job itself runs to its end on its thread.
    void Dispose() override;

  private:
    engine::rx::Disposable _latest;
};

}  // namespace doorzone

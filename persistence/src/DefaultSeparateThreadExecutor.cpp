/*
 * Runs a job on a worker while a frame routine polls it, then calls the continuation from that
 * routine.
 */
#include <persistence/DefaultSeparateThreadExecutor.h>

namespace doorzone {

namespace detail {
void LogJobFailure(const std::exception_ptr& error) {
    engine::core::Log().error("[DefaultSeparateThreadExecutor] Background job failed: {}",
                              DescribeException(error));
}
}  // namespace detail

DefaultSeparateThreadExecutor<void>::~DefaultSeparateThreadExecutor() = default;

void DefaultSeparateThreadExecutor<void>::Execute(std::function<void()> action,
                                                  std::function<void()> mainThreadAction) {
    // Shared ownership, because the routine outlives this call and needs the worker across frames.
    auto worker = std::make_shared<Worker<void>>(std::move(action));
    _latest = engine::rx::StartRoutine(
        [worker, continuation = std::move(mainThreadAction)]() mutable -> engine::rx::Routine {
            worker->Start();
            while (!worker->IsDone()) {
                co_await engine::rx::WaitForNextFrame{};
            }
            // Checked only after the job is done: a failed job is logged and its continuation
            // skipped.
            if (worker->Error()) {
                detail::LogJobFailure(worker->Error());
            } else if (continuation) {
                continuation();
            }
        });
}

void DefaultSeparateThreadExecutor<void>::Dispose() {
    // Acts on the routine of the latest Execute call, the only one held here.
    _latest.Dispose();
    _latest = {};
}

}  // namespace doorzone

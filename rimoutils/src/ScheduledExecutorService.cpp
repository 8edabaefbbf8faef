/*
 * Runs actions after a delay and cancels those still waiting on disposal. Each timer subscription
 * is kept under its own id until it fires, and once disposed the service ignores new actions. The
 * Empty variant ignores the delay and runs the action immediately.
 */
#include <rimoutils/ScheduledExecutorService.h>

#include <engine/rx/Timers.h>

namespace RimoUtils {

ScheduledExecutorService::~ScheduledExecutorService() {
    Dispose();
}

void ScheduledExecutorService::Schedule(std::function<void()> action, float delay) {
    if (_disposed) {
        return;
    }
    const std::uint64_t id = _nextId++;
    auto subscription = engine::rx::Timer(static_cast<double>(delay)).Subscribe([this, id, action] {
        _disposables.erase(id);
        if (action) {
            action();
        }
    });
    _disposables.emplace(id, std::move(subscription));
}

void ScheduledExecutorService::Dispose() {
    _disposed = true;
    // Moved to a local so that the loop does not walk the member map.
    auto pending = std::move(_disposables);
    _disposables.clear();
    for (auto& [id, subscription] : pending) {
        subscription.Dispose();
    }
}

void ScheduledExecutorServiceEmpty::Schedule(std::function<void()> action, float) {
    if (action) {
        action();
    }
}

}  // namespace RimoUtils

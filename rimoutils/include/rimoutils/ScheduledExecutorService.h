#pragma once

#include <cstdint>
#include <map>

#include <engine/di/Injection.h>
#include <engine/rx/Disposable.h>
#include <rimoutils/IScheduledExecutorService.h>

namespace RimoUtils {

// Schedules on the reactive library's one-shot timer. Dispose cancels every action not yet run; scheduling
// after Dispose runs nothing.
class ScheduledExecutorService final : public IScheduledExecutorService, public engine::rx::IDisposable {
  public:
    using Interfaces = engine::di::Interfaces<IScheduledExecutorService>;

    ScheduledExecutorService() = default;
    ~ScheduledExecutorService() override;
    ScheduledExecutorService(const ScheduledExecutorService&) = delete;
    ScheduledExecutorService& operator=(const ScheduledExecutorService&) = delete;

    void Schedule(std::function<void()> action, float delay) override;
    void Dispose() override;
    // Timers still waiting to fire.
    std::size_t PendingCount() const { return _disposables.size(); }

  private:
    // Fired timers leave the map, so a long-lived service does not grow.
    std::map<std::uint64_t, engine::rx::Disposable> _disposables;
    std::uint64_t _nextId = 0;
    bool _disposed = false;
};

// Runs every action at once, during Schedule, ignoring the delay.
class ScheduledExecutorServiceEmpty final : public IScheduledExecutorService {
  public:
    using Interfaces = engine::di::Interfaces<IScheduledExecutorService>;

    void Schedule(std::function<void()> action, float delay) override;
};

}  // namespace RimoUtils

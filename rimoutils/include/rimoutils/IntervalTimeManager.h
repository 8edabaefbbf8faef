#pragma once

#include <engine/di/Injection.h>
#include <engine/rx/CompositeDisposable.h>
#include <engine/rx/Subject.h>
#include <rimoutils/IIntervalTimeManager.h>

namespace RimoUtils {

// Counts down on the reactive library's one-second interval timer (game time, main thread).
// StartTimer(n s) publishes n at once, then n - 1, ..., 0 one per second, and Elapsed one second after 0;
// a duration that is not whole ends on a negative value (2.5 s: 2.5, 1.5, 0.5, -0.5) before Elapsed.
class IntervalTimeManager final : public IIntervalTimeManager {
  public:
    using Interfaces = engine::di::Interfaces<IIntervalTimeManager>;

    IntervalTimeManager() = default;
    ~IntervalTimeManager() override;
    IntervalTimeManager(const IntervalTimeManager&) = delete;
    IntervalTimeManager& operator=(const IntervalTimeManager&) = delete;

    engine::rx::Observable<engine::rx::Unit> Elapsed() const override { return _elapsed.AsObservable(); }
    engine::rx::Observable<TimeSpan> RemainTimeUpdated() const override {
        return _remainTimeUpdated.AsObservable();
    }
    void StartTimer(TimeSpan interval) override;

  private:
    void OnTick();

    engine::rx::SerialDisposable _disposables;
    engine::rx::Subject<engine::rx::Unit> _elapsed;
    engine::rx::Subject<TimeSpan> _remainTimeUpdated;
    const TimeSpan _secondInterval{1.0};
    TimeSpan _remainTimeInterval{0.0};
};

}  // namespace RimoUtils

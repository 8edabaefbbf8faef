/*
 * Counts an interval down in fixed steps, publishing the remaining time and finally Elapsed.
 */
#include <rimoutils/IntervalTimeManager.h>

#include <engine/rx/Timers.h>

namespace RimoUtils {

IntervalTimeManager::~IntervalTimeManager() {
    _disposables.Dispose();
}

void IntervalTimeManager::StartTimer(TimeSpan interval) {
    // Drops the previous countdown first, so its ticks can't mix with the new one.
    _disposables.Set(engine::rx::Disposable());
    _remainTimeUpdated.OnNext(interval);
    _remainTimeInterval = interval;
    _disposables.Set(engine::rx::Interval(_secondInterval.count()).Subscribe([this] { OnTick(); }));
}

void IntervalTimeManager::OnTick() {
    // Tested before subtracting: 2 seconds in steps of 1 publish 2, 1, 0, and Elapsed follows one
    // tick later.
    if (_remainTimeInterval.count() <= 0.0) {
        // Taken before publishing: a subscriber may start the next countdown from Elapsed.
        auto finished = _disposables.Get();
        _elapsed.OnNext(engine::rx::Unit{});
        finished.Dispose();
        return;
    }
    _remainTimeInterval -= _secondInterval;
    _remainTimeUpdated.OnNext(_remainTimeInterval);
}

}  // namespace RimoUtils

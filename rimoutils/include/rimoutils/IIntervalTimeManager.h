#pragma once

#include <chrono>

#include <engine/rx/Observable.h>
#include <engine/rx/Unit.h>

namespace RimoUtils {

// A duration in seconds (fractions allowed, negative possible at the end of a countdown).
using TimeSpan = std::chrono::duration<double>;

// A countdown that reports the remaining time once per second.
class IIntervalTimeManager {
  public:
    virtual ~IIntervalTimeManager() = default;
    // One signal when a countdown has run out. Never completes.
    virtual engine::rx::Observable<engine::rx::Unit> Elapsed() const = 0;
    // The remaining time: at the start, then after every second. Never completes.
    virtual engine::rx::Observable<TimeSpan> RemainTimeUpdated() const = 0;
    // Starts a countdown of interval, replacing one that is running.
    virtual void StartTimer(TimeSpan interval) = 0;
};

}  // namespace RimoUtils

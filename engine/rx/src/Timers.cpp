/*
 * Wraps FrameScheduler calls as streams. Nothing is scheduled until someone subscribes; each
 * subscription then queues its own entry, whose action holds the observer, and returns the
 * scheduler's handle, so disposing that cancels the entry.
 */
#include <engine/rx/Timers.h>

#include <memory>

namespace engine::rx {

Observable<std::int64_t> Timer(double seconds, TimeMode mode) {
    return Observable<std::int64_t>([seconds, mode](ObserverPtr<std::int64_t> down) {
        return FrameScheduler::Main().ScheduleSeconds(seconds, mode, [down] {
            down->OnNext(0);
            down->OnCompleted();
        });
    });
}

Observable<std::int64_t> Interval(double period, TimeMode mode) {
    return Observable<std::int64_t>([period, mode](ObserverPtr<std::int64_t> down) {
        // On the heap because the lambda cannot change its own by-value captures, and created per
        // subscription, so each subscriber counts from 0. A long frame can emit several values in
        // one pass: with a period of 0.1 and 0.35 seconds elapsed, 0, 1 and 2 arrive together.
        auto count = std::make_shared<std::int64_t>(0);
        return FrameScheduler::Main().ScheduleSecondsPeriodic(period, period, mode,
                                                              [down, count] { down->OnNext((*count)++); });
    });
}

Observable<std::int64_t> TimerFrame(std::int64_t frames, FrameCountType type) {
    return Observable<std::int64_t>([frames, type](ObserverPtr<std::int64_t> down) {
        return FrameScheduler::Main().ScheduleFrames(frames, type, [down] {
            down->OnNext(0);
            down->OnCompleted();
        });
    });
}

Observable<std::int64_t> IntervalFrame(std::int64_t period, FrameCountType type) {
    return Observable<std::int64_t>([period, type](ObserverPtr<std::int64_t> down) {
        auto count = std::make_shared<std::int64_t>(0);
        // Skipped frames are not made up here, so one pass emits at most one value.
        return FrameScheduler::Main().ScheduleFramePeriodic(period, type,
                                                            [down, count] { down->OnNext((*count)++); });
    });
}

Observable<Unit> NextFrame(FrameCountType type) {
    return TimerFrame(1, type).AsUnit();
}

Observable<std::int64_t> EveryUpdate() {
    return Observable<std::int64_t>([](ObserverPtr<std::int64_t> down) {
        auto& scheduler = FrameScheduler::Main();
        return scheduler.ScheduleFramePeriodic(1, FrameCountType::Update,
                                               [down, &scheduler] { down->OnNext(scheduler.Frame()); });
    });
}

Observable<std::int64_t> EveryEndOfFrame() {
    return Observable<std::int64_t>([](ObserverPtr<std::int64_t> down) {
        auto& scheduler = FrameScheduler::Main();
        // The scheduler's own end-of-frame counter decides when this fires; the emitted number is
        // the engine clock's frame count.
        return scheduler.ScheduleFramePeriodic(1, FrameCountType::EndOfFrame,
                                               [down, &scheduler] { down->OnNext(scheduler.Frame()); });
    });
}

}  // namespace engine::rx

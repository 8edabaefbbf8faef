/*
 * Steps coroutines once per frame and supplies the conditions they wait on. StartRoutine takes the
 * first step at once, then a periodic entry of the frame scheduler repeats StepOnce until the
 * routine finishes, throws or is stopped. Each wait turns its length into an absolute frame or
 * time, and StepHandle tests that condition before resuming.
 */
#include <engine/rx/Routine.h>
#include <engine/rx/RxLog.h>

namespace engine::rx {

// Walks down to the innermost child first. A parent resumes in the same step in which its child
// finishes, and the result is true only once the handle itself is done.
bool Routine::StepHandle(Handle handle) {
    if (handle.done()) {
        return true;
    }
    auto& promise = handle.promise();
    if (promise.child) {
        if (!StepHandle(promise.child)) {
            return false;
        }
        promise.child = {};
    } else if (promise.ready && !promise.ready()) {
        return false;
    }
    // Cleared before resuming, so a condition set while the coroutine runs is kept for the next
    // step.
    promise.ready = nullptr;
    handle.resume();
    return handle.done();
}

detail::WaitCondition WaitForNextFrame::operator co_await() const {
    return WaitForFrames{1}.operator co_await();
}

detail::WaitCondition WaitForFrames::operator co_await() const {
    if (frames <= 0) {
        return {};
    }
    const std::int64_t target = FrameScheduler::Main().Frame() + frames;
    return {[target] { return FrameScheduler::Main().Frame() >= target; }};
}

detail::WaitCondition WaitForSeconds::operator co_await() const {
    if (seconds <= 0.0) {
        return {};
    }
    const TimeMode clock = mode;
    const double due = FrameScheduler::Main().Now(clock) + seconds;
    // Same tolerance as the scheduler's timers, so a routine and a timer of equal length end together.
    return {[due, clock] { return FrameScheduler::Main().Now(clock) + 1e-7 >= due; }};
}

namespace detail {

namespace {

// The scheduler's tick owns the run through its lambda; the handle given to the caller holds it
// only weakly.
struct RoutineRun {
    // Declared first so it outlives the routine, whose frame may point into it.
    std::shared_ptr<void> keepAlive;
    Routine routine;
    Disposable ticks;
    bool stepping = false;
    bool stopped = false;

    // Returns true when the routine is over (finished, failed or stopped).
    bool StepOnce() {
        stepping = true;
        bool finished = false;
        try {
            finished = routine.Step();
        } catch (...) {
            LogException("routine failed", std::current_exception());
            finished = true;
        }
        stepping = false;
        if (finished) {
            if (auto error = routine.Error()) {
                LogException("routine failed", error);
            }
        }
        return finished || stopped;
    }

    void End() {
        stopped = true;
        ticks.Dispose();
        routine = Routine();
        keepAlive.reset();
    }
};

}  // namespace

Disposable StartRoutine(Routine routine, std::shared_ptr<void> keepAlive) {
    auto run = std::make_shared<RoutineRun>();
    run->keepAlive = std::move(keepAlive);
    run->routine = std::move(routine);
    if (run->StepOnce()) {
        run->End();
        return Disposable();
    }
    std::weak_ptr<RoutineRun> weak = run;
    run->ticks = FrameScheduler::Main().ScheduleFramePeriodic(1, FrameCountType::Update, [run] {
        if (run->StepOnce()) {
            run->End();
        }
    });
    return Disposable::Create([weak] {
        if (auto alive = weak.lock()) {
            // The routine may be stopping itself from inside its own step. Destroying its frame
            // now would pull it from under the running code, so only the flag is set; StepOnce
            // then reports the end and its caller runs End.
            if (alive->stepping) {
                alive->stopped = true;
            } else {
                alive->End();
            }
        }
    });
}

}  // namespace detail

}  // namespace engine::rx

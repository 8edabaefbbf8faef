/*
 * Turns elapsed seconds into tween values and callbacks. Advance uses up the delay and hands the
 * rest to GotoPosition, which starts the tween on first use, finds the loop and the time within
 * it, and passes both to ApplyAt. ApplyAt writes the values through the virtual Apply, then fires
 * the update, step and complete callbacks, checking between them whether one has killed the tween.
 */
#include "TweenCore.h"

#include <engine/core/Log.h>
#include <engine/tween/TweenManager.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine::tween::detail {

void FireSet(const std::function<void()>& callback, const char* what) {
    try {
        callback();
    } catch (const std::exception& e) {
        engine::core::Log().error("[Tween] {} callback failed: {}", what, e.what());
    } catch (...) {
        engine::core::Log().error("[Tween] {} callback failed with an unknown exception", what);
    }
}

double TweenCore::FullDuration() const {
    if (Endless()) {
        return std::numeric_limits<double>::infinity();
    }
    // Zero loops count as one: 2 s with 3 loops lasts 6 s, with 0 loops 2 s.
    return duration * static_cast<double>(std::max(loops, 1));
}

bool TweenCore::TargetsAlive() const {
    return !linked || static_cast<bool>(link);
}

void TweenCore::Advance(double dt) {
    if (!delayDone) {
        delayElapsed += dt;
        if (delayElapsed + kTimeEpsilon < delay) {
            return;
        }
        // Time left over from the delay moves the tween: with a delay of 0.5 and 0.51 elapsed,
        // 0.01 is passed on. The clamp covers a delay that the epsilon ended slightly early.
        dt = std::max(0.0, delayElapsed - delay);
        delayDone = true;
    } else if (dt <= 0.0 && startupDone) {
        return;
    }
    GotoPosition(position + dt);
}

void TweenCore::EnsureStarted() {
    if (startupDone) {
        return;
    }
    startupDone = true;
    if (ease == Ease::Unset && manager != nullptr) {
        ease = manager->defaultEase();
    }
    Startup();
}

float TweenCore::EasedFraction(double loopTime) const {
    if (duration <= 0.0) {
        return 1.0f;
    }
    return Evaluate(ease, static_cast<float>(std::clamp(loopTime / duration, 0.0, 1.0)), easeParams);
}

void TweenCore::GotoPosition(double to) {
    // A callback earlier in this frame may have destroyed a target; the manager kills the tween next.
    if (killed || !TargetsAlive()) {
        return;
    }
    EnsureStarted();
    if (!startFired) {
        startFired = true;
        Fire(onStart, "onStart");
        if (killed || !TargetsAlive()) {
            return;
        }
    }
    to = std::max(0.0, to);
    const double full = FullDuration();
    bool finished = duration <= 0.0 || (!Endless() && to >= full - kTimeEpsilon);
    int loopIndex = 0;
    double time = duration;
    if (duration <= 0.0) {
        to = 0.0;
    } else if (finished) {
        to = full;
        loopIndex = std::max(loops, 1) - 1;
    } else {
        // Position 5 with a duration of 2 gives 2.5 cycles: loop 2, 1 s in. A position just short
        // of a boundary already counts as the next loop, and the clamp turns its slightly negative
        // time into 0.
        const double cycles = to / duration;
        loopIndex = static_cast<int>(std::floor(cycles + kTimeEpsilon));
        time = std::clamp(to - static_cast<double>(loopIndex) * duration, 0.0, duration);
    }
    position = to;
    const int nowCompleted = finished ? std::max(loops, 1) : loopIndex;
    ApplyAt(time, loopIndex, nowCompleted, finished);
}

void TweenCore::CompleteNow() {
    if (killed || complete) {
        return;
    }
    delayDone = true;
    if (!Endless() || duration <= 0.0) {
        GotoPosition(FullDuration());
        return;
    }
    if (!TargetsAlive()) {
        return;
    }
    EnsureStarted();
    startFired = true;
    // At position 5 with a duration of 2 this is loop 2, so the tween ends at 6 with 3 loops
    // completed.
    const int loopIndex = static_cast<int>(std::floor(position / duration));
    position = static_cast<double>(loopIndex + 1) * duration;
    ApplyAt(duration, loopIndex, loopIndex + 1, true);
}

void TweenCore::ApplyAt(double time, int loopIndex, int nowCompleted, bool finished) {
    // Odd yoyo loops run mirrored: 0.5 s into a 2 s loop is applied as 1.5 s.
    const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    Apply(backwards ? duration - time : time, loopIndex);
    if (killed) {
        return;
    }
    Fire(onUpdate, "onUpdate");
    if (killed) {
        return;
    }
    // Crossing several loops in one step fires onStepComplete once; jumping back lowers the count
    // without firing it.
    const bool stepped = nowCompleted > completedLoops;
    completedLoops = nowCompleted;
    if (stepped) {
        Fire(onStepComplete, "onStepComplete");
        if (killed) {
            return;
        }
    }
    if (finished && !complete) {
        complete = true;
        Fire(onComplete, "onComplete");
    } else if (!finished) {
        complete = false;
    }
}

void TweenCore::RewindValues() {
    // Start values exist only after Startup. startupDone stays set, so a replay reuses them.
    if (startupDone && !killed && TargetsAlive()) {
        Rewind();
    }
    position = 0.0;
    completedLoops = 0;
    complete = false;
}

void TweenCore::ResetToStart() {
    RewindValues();
    delayElapsed = 0.0;
    delayDone = delay <= 0.0;
}

void TweenCore::MarkKilled() {
    if (killed) {
        return;
    }
    // Set before the callback, so a kill from within onKill returns early and does not fire it
    // again.
    killed = true;
    playing = false;
    KillContents();
    Fire(onKill, "onKill");
}

}  // namespace engine::tween::detail

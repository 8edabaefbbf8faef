#pragma once

#include <cstdint>

#include <engine/rx/FrameScheduler.h>
#include <engine/rx/Observable.h>
#include <engine/rx/Unit.h>

// Streams driven by the frame loop, on the main scheduler (FrameScheduler has the exact counting rules).
// Each subscription runs its own timer; disposing it cancels what has not fired yet.
namespace engine::rx {

// Emits 0 once, `seconds` from subscription, then completes.
Observable<std::int64_t> Timer(double seconds, TimeMode mode = TimeMode::Scaled);
// Emits 0, 1, 2, ... every `period` seconds, the first after one period; never completes.
Observable<std::int64_t> Interval(double period, TimeMode mode = TimeMode::Scaled);
// Emits 0 once, `frames` frames from subscription, then completes.
Observable<std::int64_t> TimerFrame(std::int64_t frames, FrameCountType type = FrameCountType::Update);
// Emits 0, 1, 2, ... every `period` frames, the first after one period; never completes.
Observable<std::int64_t> IntervalFrame(std::int64_t period, FrameCountType type = FrameCountType::Update);
// Emits once on the next frame (TimerFrame(1)), then completes.
Observable<Unit> NextFrame(FrameCountType type = FrameCountType::Update);
// Emits the frame number in the Routines stage of every frame after subscription; never completes.
Observable<std::int64_t> EveryUpdate();
// Emits the frame number at the end of every frame after subscription (the current one included).
Observable<std::int64_t> EveryEndOfFrame();

}  // namespace engine::rx

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <engine/rx/Disposable.h>

namespace engine::core {
class Engine;
}

namespace engine::rx {

// Where frame timers count frames: in the Routines stage of each frame, or at each frame's end.
enum class FrameCountType { Update, EndOfFrame };
// Which clock seconds timers follow.
enum class TimeMode { Scaled, Unscaled };

// Runs frame- and time-based work on the main thread, driven by the engine's frame loop:
// Update work runs in the Routines stage, EndOfFrame work in the EndOfFrame stage.
//
// Counting rules (the tests pin them):
// - Update frames: work scheduled n frames ahead during frame f runs in the Routines stage of frame f + n
//   (n < 1 counts as 1; before the first frame, f is 0).
// - EndOfFrame frames: work runs at the n-th frame end reached after scheduling; scheduled during frame f
//   before its end, n = 1 means the end of frame f.
// - Seconds: work runs in the first Routines stage whose clock reads at least the due time (scheduling time
//   plus the delay, scaled or unscaled game time); a delay of 0 runs in the coming Routines stage.
// - Work scheduled while the scheduler runs never runs in that same pass.
// An exception escaping scheduled work is logged; the work is dropped only if it was one-shot.
class FrameScheduler {
  public:
    FrameScheduler() = default;
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    // The process-wide scheduler, attached to the live engine (attaching happens here when needed).
    static FrameScheduler& Main();
    // Attaches the main scheduler to the live engine now (the project installer calls it first).
    static void Initialize();

    // Hooks this scheduler into engine's Routines and EndOfFrame stages; detaches from any previous engine.
    // On the engine's quit it detaches and drops all pending work.
    void Attach(core::Engine& engine);
    void Detach();
    bool IsAttached() const { return engine_ != nullptr; }

    // Runs action once, `frames` frames from now (see the counting rules).
    Disposable ScheduleFrames(std::int64_t frames, FrameCountType type, std::function<void()> action);
    // Runs action every `period` frames (at least 1), the first time `period` frames from now.
    Disposable ScheduleFramePeriodic(std::int64_t period, FrameCountType type, std::function<void()> action);
    // Runs action once, `seconds` from now.
    Disposable ScheduleSeconds(double seconds, TimeMode mode, std::function<void()> action);
    // Runs action every `period` seconds, the first time `first` seconds from now. A long frame runs every
    // period that fell into it, so the count of calls follows the clock.
    Disposable ScheduleSecondsPeriodic(double first, double period, TimeMode mode,
                                       std::function<void()> action);

    // The frame being run (0 before the first frame).
    std::int64_t Frame() const;
    // Frame ends passed so far.
    std::int64_t EndOfFrameCount() const { return endFrames_; }
    // Game time now, scaled or unscaled.
    double Now(TimeMode mode) const;
    // Pending work items (for tests and leak checks).
    std::size_t PendingCount() const;

    // Runs due Update-type and seconds work (the Routines stage calls it).
    void RunUpdate();
    // Counts one frame end and runs due EndOfFrame work (the EndOfFrame stage calls it).
    void RunEndOfFrame();

  private:
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;

    Disposable Add(EntryPtr entry);
    void RunList(std::vector<EntryPtr>& list, std::vector<EntryPtr>& added, bool endOfFrame);

    std::vector<EntryPtr> update_;
    std::vector<EntryPtr> updateAdded_;
    std::vector<EntryPtr> end_;
    std::vector<EntryPtr> endAdded_;
    std::int64_t endFrames_ = 0;
    core::Engine* engine_ = nullptr;
    std::uint64_t routinesHook_ = 0;
    std::uint64_t endHook_ = 0;
    std::uint64_t quitCallback_ = 0;
};

}  // namespace engine::rx

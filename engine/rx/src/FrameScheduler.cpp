/*
 * Runs queued actions from two engine frame hooks, one in the Routines stage and one at the end of
 * the frame. The Schedule methods build an entry and hand it to Add, which parks it in an added
 * list; RunList merges that list at the start of the next pass, runs what is due and erases what
 * is done. Cancelling only marks an entry as done. Detach drops all queued work, both when the
 * engine quits and before another one is attached.
 */
#include <engine/core/Engine.h>
#include <engine/rx/FrameScheduler.h>
#include <engine/rx/RxLog.h>

#include <algorithm>

namespace engine::rx {

namespace {

// Sums of fixed frame steps drift by a few ulps; a due time this close counts as reached.
constexpr double kTimeEpsilon = 1e-7;
// A periodic timer never runs more often than this in one pass, so a huge frame cannot stall the loop.
constexpr int kMaxCatchUp = 1000;

}  // namespace

// One piece of scheduled work. bySeconds decides which fields apply: due and periodSeconds on the
// clock named by mode, or targetFrame and periodFrames. done covers fired, cancelled and dropped
// work alike, and is never reset.
struct FrameScheduler::Entry {
    bool bySeconds = false;
    bool endOfFrame = false;
    std::int64_t targetFrame = 0;
    std::int64_t periodFrames = 0;
    double due = 0.0;
    double periodSeconds = 0.0;
    TimeMode mode = TimeMode::Scaled;
    std::function<void()> action;
    bool periodic = false;
    bool done = false;
};

FrameScheduler::~FrameScheduler() {
    Detach();
}

FrameScheduler& FrameScheduler::Main() {
    static FrameScheduler scheduler;
    // Checked on each call, so the scheduler attaches to the current engine again after a quit
    // detached it.
    if (!scheduler.IsAttached()) {
        if (auto* engine = core::Engine::TryCurrent()) {
            scheduler.Attach(*engine);
        }
    }
    return scheduler;
}

void FrameScheduler::Initialize() {
    Main();
}

void FrameScheduler::Attach(core::Engine& engine) {
    // Also drops anything that was scheduled while no engine was attached.
    Detach();
    engine_ = &engine;
    endFrames_ = engine.clock().frameCount;
    routinesHook_ = engine.AddFrameHook(core::FrameStage::Routines, [this] { RunUpdate(); });
    endHook_ = engine.AddFrameHook(core::FrameStage::EndOfFrame, [this] { RunEndOfFrame(); });
    quitCallback_ = engine.onQuit.Add([this] { Detach(); });
}

void FrameScheduler::Detach() {
    if (engine_ != nullptr) {
        engine_->RemoveFrameHook(routinesHook_);
        engine_->RemoveFrameHook(endHook_);
        engine_->onQuit.Remove(quitCallback_);
        engine_ = nullptr;
    }
    // Work of a finished engine must not leak into the next one; destroy it outside our own lists because
    // its destructors may schedule or cancel other work.
    std::vector<EntryPtr> dropped;
    for (auto* list : {&update_, &updateAdded_, &end_, &endAdded_}) {
        for (auto& entry : *list) {
            // Keeps a pass still in progress from running the entry again, for example in its
            // catch-up loop.
            entry->done = true;
            dropped.push_back(std::move(entry));
        }
        list->clear();
    }
    dropped.clear();
}

std::int64_t FrameScheduler::Frame() const {
    const auto* engine = engine_ != nullptr ? engine_ : core::Engine::TryCurrent();
    return engine != nullptr ? engine->clock().frameCount : 0;
}

double FrameScheduler::Now(TimeMode mode) const {
    const auto* engine = engine_ != nullptr ? engine_ : core::Engine::TryCurrent();
    if (engine == nullptr) {
        return 0.0;
    }
    return mode == TimeMode::Scaled ? engine->clock().time : engine->clock().unscaledTime;
}

std::size_t FrameScheduler::PendingCount() const {
    std::size_t count = 0;
    for (const auto* list : {&update_, &updateAdded_, &end_, &endAdded_}) {
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const EntryPtr& e) { return !e->done; }));
    }
    return count;
}

// New work never goes straight into a list that RunList may be walking, so an action can schedule
// more work without growing the vector under the loop. The new entry is first looked at in the
// next pass.
Disposable FrameScheduler::Add(EntryPtr entry) {
    (entry->endOfFrame ? endAdded_ : updateAdded_).push_back(entry);
    // Weak, so a handle kept after the work is gone does nothing and does not hold on to the
    // action's captures.
    std::weak_ptr<Entry> weak = entry;
    return Disposable::Create([weak] {
        if (auto alive = weak.lock()) {
            // The action may be the caller (work cancelling itself): it is released with the entry, after
            // the pass, never while it runs.
            alive->done = true;
        }
    });
}

Disposable FrameScheduler::ScheduleFrames(std::int64_t frames, FrameCountType type,
                                          std::function<void()> action) {
    auto entry = std::make_shared<Entry>();
    entry->endOfFrame = type == FrameCountType::EndOfFrame;
    // At least one frame ahead: 0 and negative counts become 1. With Frame() at 10, an Update
    // entry for 1 frame targets 11. With endFrames_ at 10, an EndOfFrame entry also targets 11,
    // but RunEndOfFrame raises the counter before its pass, so the very next end of frame reaches
    // it.
    entry->targetFrame = (entry->endOfFrame ? endFrames_ : Frame()) + std::max<std::int64_t>(frames, 1);
    entry->action = std::move(action);
    return Add(std::move(entry));
}

Disposable FrameScheduler::ScheduleFramePeriodic(std::int64_t period, FrameCountType type,
                                                 std::function<void()> action) {
    auto entry = std::make_shared<Entry>();
    entry->endOfFrame = type == FrameCountType::EndOfFrame;
    entry->periodic = true;
    entry->periodFrames = std::max<std::int64_t>(period, 1);
    entry->targetFrame = (entry->endOfFrame ? endFrames_ : Frame()) + entry->periodFrames;
    entry->action = std::move(action);
    return Add(std::move(entry));
}

Disposable FrameScheduler::ScheduleSeconds(double seconds, TimeMode mode, std::function<void()> action) {
    auto entry = std::make_shared<Entry>();
    entry->bySeconds = true;
    entry->mode = mode;
    // endOfFrame stays false, so timers in seconds are checked only in the Routines pass.
    entry->due = Now(mode) + std::max(seconds, 0.0);
    entry->action = std::move(action);
    return Add(std::move(entry));
}

Disposable FrameScheduler::ScheduleSecondsPeriodic(double first, double period, TimeMode mode,
                                                   std::function<void()> action) {
    auto entry = std::make_shared<Entry>();
    entry->bySeconds = true;
    entry->mode = mode;
    entry->due = Now(mode) + std::max(first, 0.0);
    entry->periodic = true;
    entry->periodSeconds = std::max(period, 0.0);
    entry->action = std::move(action);
    return Add(std::move(entry));
}

void FrameScheduler::RunUpdate() {
    RunList(update_, updateAdded_, false);
}

void FrameScheduler::RunEndOfFrame() {
    ++endFrames_;
    RunList(end_, endAdded_, true);
}

void FrameScheduler::RunList(std::vector<EntryPtr>& list, std::vector<EntryPtr>& added, bool endOfFrame) {
    for (auto& entry : added) {
        list.push_back(std::move(entry));
    }
    added.clear();

    const std::int64_t frame = endOfFrame ? endFrames_ : Frame();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Hold the entry: the action may detach the scheduler, which empties the list.
        EntryPtr entry = list[i];
        if (entry->done) {
            continue;
        }
        auto run = [&entry] {
            try {
                entry->action();
            } catch (...) {
                LogException("scheduled work failed", std::current_exception());
            }
        };
        if (entry->bySeconds) {
            const double now = Now(entry->mode);
            if (!entry->periodic) {
                if (now + kTimeEpsilon >= entry->due) {
                    entry->done = true;
                    run();
                }
            } else {
                if (entry->periodSeconds <= 0.0 && now + kTimeEpsilon >= entry->due) {
                    // A zero period means once per pass.
                    entry->due = now;
                    run();
                }
                // Catches up on missed periods: with a period of 0.1, due at 1.0 and now at 1.35,
                // it runs for 1.0, 1.1, 1.2 and 1.3 and leaves due at 1.4. After kMaxCatchUp runs
                // the backlog waits for the next pass, since due is still behind. Testing done
                // each time lets the action cancel its own remaining runs.
                for (int n = 0; n < kMaxCatchUp && entry->periodSeconds > 0.0 && !entry->done &&
                                now + kTimeEpsilon >= entry->due;
                     ++n) {
                    entry->due += entry->periodSeconds;
                    run();
                }
            }
        } else if (frame >= entry->targetFrame) {
            if (entry->periodic) {
                // Counted from the frame it ran in, not from the old target, so skipped frames are
                // not made up: with period 3 and target 12, a run at 14 gives 17 next.
                entry->targetFrame = frame + entry->periodFrames;
            } else {
                entry->done = true;
            }
            run();
        }
        if (list.empty()) {
            // The work detached the scheduler, which dropped every list.
            return;
        }
    }
    std::erase_if(list, [](const EntryPtr& e) { return e->done; });
}

}  // namespace engine::rx

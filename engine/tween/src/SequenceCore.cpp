/*
 * Plays a timeline of tweens and callbacks by position. Insertion fixes each item's span and grows
 * the duration; once the sequence starts, the list is closed. Apply turns eased loop time into a
 * timeline position, plays out loops that were passed, and lets MoveTo walk the items forward or
 * backward. Each item's `at` remembers where it was last placed, which decides whether a callback
 * is due and whether a tween needs rewinding.
 */
#include "SequenceCore.h"

#include <engine/core/Log.h>
#include <engine/tween/TweenManager.h>

#include <algorithm>
#include <utility>

namespace engine::tween::detail {

SequenceCore::SequenceCore() {
    // An explicit ease instead of Unset, so the manager's default does not bend the whole
    // timeline.
    ease = Ease::Linear;
}

// One lost target anywhere, including in nested sequences, makes the whole sequence report false.
// Callback items have no tween and count as alive.
bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) {
        return false;
    }
    return std::all_of(items_.begin(), items_.end(),
                       [](const Item& item) { return !item.tween || item.tween->TargetsAlive(); });
}

bool SequenceCore::Open(const char* operation) const {
    if (killed) {
        return false;
    }
    if (nested || startupDone) {
        engine::core::Log().warn(
            "[Sequence] {} ignored: a sequence that has started or sits in another "
            "sequence can't change",
            operation);
        return false;
    }
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Open("Adding a tween")) {
        return false;
    }
    if (!tween || tween->killed) {
        engine::core::Log().warn("[Sequence] Adding a tween ignored: the tween is not active");
        return false;
    }
    // Adding the sequence to itself would make it own itself and recurse without end.
    if (tween.get() == this || tween->nested || tween->startupDone) {
        engine::core::Log().warn(
            "[Sequence] Adding a tween ignored: only a tween that has not started and is "
            "in no other sequence can be added");
        return false;
    }
    if (tween->Endless()) {
        engine::core::Log().warn("[Sequence] An endless tween inside a sequence plays its loop once");
        // Must come before the span is computed below, since an endless tween has no finite end to
        // place.
        tween->loops = 1;
    }
    tween->nested = true;
    if (tween->manager != nullptr) {
        tween->manager->Adopted();
    }
    // The delay moves into the placement and is then cleared so it is not waited for twice. At 2
    // with a delay of 0.5 and a full duration of 3, the item spans 2.5 to 5.5, while lastInsert_
    // stays 2 for Join.
    const double start = std::max(0.0, at) + tween->delay;
    tween->delay = 0.0;
    tween->delayDone = true;
    items_.push_back(Item{start, start + tween->FullDuration(), tween, {}});
    lastInsert_ = std::max(0.0, at);
    duration = std::max(duration, items_.back().end);
    return true;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!Open("Adding a callback")) {
        return;
    }
    at = std::max(0.0, at);
    items_.push_back(Item{at, at, nullptr, std::move(callback)});
    lastInsert_ = at;
    duration = std::max(duration, at);
}

void SequenceCore::AppendInterval(double seconds) {
    if (!Open("Adding an interval")) {
        return;
    }
    // An interval adds no item, only length. A following Join starts together with the interval,
    // at the old end.
    lastInsert_ = duration;
    duration += std::max(0.0, seconds);
}

void SequenceCore::Apply(double loopTime, int loopIndex) {
    double time = 0.0;
    if (duration > 0.0) {
        // Back and Elastic eases can leave 0..1, and the timeline has nothing outside its
        // duration.
        time = std::clamp(static_cast<double>(EasedFraction(loopTime)) * duration, 0.0, duration);
    }
    // An earlier loop is reached by returning to the very start and catching up from loop 0.
    if (loopIndex < appliedLoop_) {
        Rewind();
    }
    // Finish the loop in progress, then start the next one where the loop type puts it. Loops skipped in
    // one jump are not replayed, only their parity matters for yoyo.
    if (loopIndex > appliedLoop_ + 2) {
        // Skips an even number of loops, so parity holds. From loop 1 to 8 it adds 6, and only
        // loop 7 is played out before the target.
        appliedLoop_ += (loopIndex - appliedLoop_ - 1) / 2 * 2;
    }
    while (appliedLoop_ < loopIndex) {
        const bool backwards = loopType == LoopType::Yoyo && appliedLoop_ % 2 == 1;
        MoveTo(backwards ? 0.0 : duration);
        // A callback fired during the move may have killed the sequence.
        if (killed) {
            return;
        }
        // Saved first because Rewind resets appliedLoop_ to 0. Yoyo skips the rewind, as its next
        // loop begins where this one ended.
        const int next = appliedLoop_ + 1;
        if (loopType != LoopType::Yoyo) {
            Rewind();
        }
        appliedLoop_ = next;
    }
    MoveTo(time);
}

void SequenceCore::MoveTo(double time) {
    // Equal times go forward, so items starting at 0 are reached even when the position is still
    // 0.
    if (time >= appliedTime_) {
        Forward(time);
    } else {
        Backward(time);
    }
    appliedTime_ = time;
}

void SequenceCore::Forward(double to) {
    for (std::size_t i = 0; i < items_.size() && !killed; ++i) {
        Item& item = items_[i];
        // Items are kept in insertion order, not sorted by start, so a later one may still be due
        // and the loop can't stop here.
        if (item.start > to + kTimeEpsilon) {
            continue;
        }
        if (!item.tween) {
            if (item.at < 0.0) {
                // Marked before firing, so a callback that moves the sequence again does not fire
                // itself twice.
                item.at = 0.0;
                Fire(item.callback, "Sequence callback");
            }
            continue;
        }
        const double local = std::clamp(to - item.start, 0.0, item.end - item.start);
        // Leaves finished items alone. For a span of 2.5 to 5.5, time 7 clamps to local 3, and
        // later steps find it already there.
        if (item.at == local && item.tween->startupDone) {
            continue;
        }
        item.at = local;
        item.tween->GotoPosition(local);
    }
}

void SequenceCore::Backward(double to) {
    // Reverse order undoes later insertions first, so when several tweens drive one value, the
    // earliest one's start value is left standing.
    for (std::size_t i = items_.size(); i-- > 0 && !killed;) {
        Item& item = items_[i];
        if (item.at < 0.0) {
            continue;
        }
        // Returning exactly to an item's start counts as leaving it, so a callback at 0 fires
        // again on a yoyo's next forward loop.
        if (to < item.start + kTimeEpsilon) {
            // Callbacks fire only when the timeline passes them going forward; this re-arms them.
            if (item.tween) {
                item.tween->RewindValues();
            }
            item.at = -1.0;
            continue;
        }
        if (!item.tween) {
            continue;
        }
        const double local = std::clamp(to - item.start, 0.0, item.end - item.start);
        if (item.at == local) {
            continue;
        }
        item.at = local;
        item.tween->GotoPosition(local);
    }
}

void SequenceCore::Rewind() {
    // Only items that were reached are restored, last inserted first as in Backward.
    for (std::size_t i = items_.size(); i-- > 0 && !killed;) {
        Item& item = items_[i];
        if (item.at >= 0.0 && item.tween) {
            item.tween->RewindValues();
        }
        item.at = -1.0;
    }
    appliedLoop_ = 0;
    appliedTime_ = 0.0;
}

void SequenceCore::KillContents() {
    for (Item& item : items_) {
        if (item.tween) {
            item.tween->MarkKilled();
        }
    }
}

}  // namespace engine::tween::detail

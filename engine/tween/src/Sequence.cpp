/*
 * Fluent building calls that forward to the SequenceCore behind the handle. Each call locks the
 * core first, which keeps it alive for the call, and quietly does nothing when it is gone or
 * killed, so chains never need a check. The core decides whether an addition is allowed.
 */
#include <engine/tween/Sequence.h>

#include "SequenceCore.h"

#include <utility>

namespace engine::tween {
namespace {

// The cast is unchecked: it relies on a Sequence handle referring only to a SequenceCore.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (const auto core = Lock()) {
        AsSequence(core)->Insert(AsSequence(core)->end(), tween.Lock());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (const auto core = Lock()) {
        // Starts beside the latest insertion, not at the end. After a tween appended at 2, a
        // joined 3 second tween spans 2 to 5, and the next Append begins at 5.
        AsSequence(core)->Insert(AsSequence(core)->lastInsertTime(), tween.Lock());
    }
    return *this;
}

Sequence& Sequence::Insert(float position, const Tween& tween) {
    if (const auto core = Lock()) {
        AsSequence(core)->Insert(static_cast<double>(position), tween.Lock());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto core = Lock()) {
        AsSequence(core)->AppendInterval(static_cast<double>(seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const auto core = Lock()) {
        AsSequence(core)->InsertCallback(AsSequence(core)->end(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float position, std::function<void()> callback) {
    if (const auto core = Lock()) {
        AsSequence(core)->InsertCallback(static_cast<double>(position), std::move(callback));
    }
    return *this;
}

}  // namespace engine::tween

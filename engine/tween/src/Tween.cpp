/*
 * Implements the handle operations shared by Tween and Sequence. A handle holds no ownership: each
 * call locks the core and turns into a no-op, or a neutral answer, when the tween is gone or
 * killed. Settings that leave the timing alone also work on tweens inside a sequence, while timing
 * and playback control go through LockTopLevel, which refuses them. Setters return the concrete
 * handle type so chains keep it.
 */
#include <engine/tween/Sequence.h>
#include <engine/tween/Tween.h>
#include <engine/tween/TweenManager.h>

#include <engine/core/Log.h>

#include "TweenCore.h"

#include <limits>
#include <utility>

namespace engine::tween {

template <class Self>
std::shared_ptr<detail::TweenCore> TweenHandle<Self>::Lock() const {
    std::shared_ptr<detail::TweenCore> core = core_.lock();
    // A killed core can outlive the kill while something still holds it, so the flag is tested as
    // well as the pointer.
    if (core && core->killed) {
        return nullptr;
    }
    return core;
}

template <class Self>
std::shared_ptr<detail::TweenCore> TweenHandle<Self>::LockTopLevel(const char* operation) const {
    std::shared_ptr<detail::TweenCore> core = Lock();
    if (core && core->nested) {
        engine::core::Log().warn("[Tween] {} ignored: the tween is driven by its sequence", operation);
        return nullptr;
    }
    return core;
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return Lock() != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    const auto core = Lock();
    // The playing flag may stay set after completion, so both are checked. The delay is not
    // consulted: a tween still waiting counts as playing.
    return core && core->playing && !core->complete;
}

// A tween that killed itself on completion reads false here, because Lock no longer returns it.
// Only one kept alive after completion can answer true.
template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    const auto core = Lock();
    return core && core->complete;
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    const auto core = Lock();
    if (!core) {
        return 0.0f;
    }
    return static_cast<float>(includeLoops ? core->FullDuration() : core->duration);
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    const auto core = Lock();
    if (!core) {
        return 0.0f;
    }
    if (includeLoops || core->duration <= 0.0) {
        return static_cast<float>(core->position);
    }
    // With a duration of 2, position 5 and 2 completed loops give 1. At the end of 3 loops the
    // subtraction 6 - 2 * 3 would give 0, so a complete tween reports its full duration instead.
    if (core->complete) {
        return static_cast<float>(core->duration);
    }
    return static_cast<float>(core->position - core->duration * static_cast<double>(core->completedLoops));
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    const auto core = Lock();
    return core ? core->completedLoops : 0;
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (const auto core = Lock()) {
        core->ease = ease;
        // Drops parameters from an earlier ease. The overloads below therefore call this first and
        // set their own values afterwards.
        core->easeParams = EaseParams{};
        // Before startup, Unset stays in place. On a running tween the manager's default is filled
        // in now, since Evaluate would treat Unset as linear.
        if (ease == Ease::Unset && core->startupDone && core->manager != nullptr) {
            core->ease = core->manager->defaultEase();
        }
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshoot) {
    SetEase(ease);
    if (const auto core = Lock()) {
        core->easeParams.overshoot = overshoot;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float amplitude, float period) {
    SetEase(ease);
    if (const auto core = Lock()) {
        core->easeParams.amplitude = amplitude;
        core->easeParams.period = period;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (const auto core = LockTopLevel("SetDelay")) {
        // Negative values, and NaN, which fails the comparison, become no delay.
        core->delay = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
        // A finished delay stays finished only if the time already waited covers the new one:
        // after waiting 1 second, a new delay of 3 reopens the wait. An unfinished delay is not
        // ended here.
        core->delayDone = core->delayDone && core->delayElapsed >= core->delay;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    // Refused inside a sequence because the item's end was computed from the loop count when it
    // was added.
    if (const auto core = LockTopLevel("SetLoops")) {
        // Every negative count is stored as -1 and zero becomes one, so 0 is never stored.
        core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool ignoreTimeScale) {
    if (const auto core = Lock()) {
        core->ignoreTimeScale = ignoreTimeScale;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (const auto core = Lock()) {
        core->autoKill = autoKill;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(TargetId target) {
    if (const auto core = Lock()) {
        core->target = target;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLink(const engine::core::Object& object) {
    if (const auto core = Lock()) {
        core->link = engine::core::Ref<const engine::core::Object>(object);
        // An empty link alone could not tell a tween that was never linked from one whose object
        // is gone.
        core->linked = true;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    if (const auto core = Lock()) {
        // There is one slot per event: setting a callback replaces the previous one, and an empty
        // function clears it. The other callback setters work alike.
        core->onStart = std::move(callback);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    if (const auto core = Lock()) {
        core->onUpdate = std::move(callback);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(std::function<void()> callback) {
    if (const auto core = Lock()) {
        core->onStepComplete = std::move(callback);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    if (const auto core = Lock()) {
        core->onComplete = std::move(callback);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback) {
    if (const auto core = Lock()) {
        core->onKill = std::move(callback);
    }
    return self();
}

template <class Self>
void TweenHandle<Self>::Play() {
    if (const auto core = LockTopLevel("Play")) {
        // Only sets the flag and leaves the position alone; Restart is the call that also goes
        // back to the start.
        core->playing = true;
    }
}

template <class Self>
void TweenHandle<Self>::Pause() {
    if (const auto core = LockTopLevel("Pause")) {
        core->playing = false;
    }
}

template <class Self>
void TweenHandle<Self>::TogglePause() {
    if (const auto core = LockTopLevel("TogglePause")) {
        core->playing = !core->playing;
    }
}

template <class Self>
void TweenHandle<Self>::Restart() {
    if (const auto core = LockTopLevel("Restart")) {
        // Same reset as in Rewind; the two differ only in whether the tween plays afterwards.
        core->ResetToStart();
        core->playing = true;
    }
}

template <class Self>
void TweenHandle<Self>::Rewind() {
    if (const auto core = LockTopLevel("Rewind")) {
        core->ResetToStart();
        core->playing = false;
    }
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (const auto core = LockTopLevel("Complete")) {
        core->manager->CompleteTween(*core);
    }
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    if (const auto core = LockTopLevel("Kill")) {
        core->manager->KillTween(*core, complete);
    }
}

template <class Self>
void TweenHandle<Self>::Goto(float position, bool andPlay) {
    if (const auto core = LockTopLevel("Goto")) {
        // Jumping to a position ends any wait, so a remaining delay does not hold the tween back
        // afterwards.
        core->delayDone = true;
        // Set before the jump, so a callback fired by it can still pause or resume the tween and
        // have that stick.
        core->playing = andPlay;
        core->GotoPosition(static_cast<double>(position));
        // The jump bypasses the manager, so auto-kill is handled here. Passing false avoids
        // completing a second time, and the locked pointer keeps the core alive throughout.
        if (core->complete && core->autoKill) {
            core->manager->KillTween(*core, false);
        }
    }
}

// The member templates are defined only in this source file, so they must be instantiated here for
// both handle types; a further handle type would need its own line.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// The new handle refers to the same core as the sequence, which is what lets a sequence be passed
// to Append or Join.
Tween::Tween(const Sequence& sequence) : TweenHandle(sequence.core_) {}

}  // namespace engine::tween

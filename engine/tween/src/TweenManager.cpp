/*
 * Keeps the list of running tweens, moves them on once per Update and drops the dead ones
 * afterwards. Update passes each playing tween to Step, which checks its targets, advances it and
 * kills it once it has finished or thrown. Killing only flags the tween and sets dirty_; apart
 * from destruction, the list shrinks only in Sweep at the end of Update. Loops can therefore walk
 * it by index while callbacks add or kill tweens, and every query has to skip entries that are
 * killed or nested.
 */
#include <engine/tween/TweenManager.h>

#include <engine/core/Log.h>

#include "TweenCore.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace engine::tween {
namespace {

// Newest manager of a chain linked through previous_: after A and then B are created it points to
// B, and destroying B points it back to A.
TweenManager* current = nullptr;

}  // namespace

TweenManager::TweenManager() : previous_(current) {
    current = this;
    // A ride starts tweens in its frames; neither the list nor the tweens' storage should grow there.
    tweens_.reserve(64);
    detail::WarmTweenStorage();
}

TweenManager::TweenManager(engine::core::Engine& engine) : TweenManager() {
    engine_ = &engine;
    // The delegated constructor has already set up the list and current. The hook captures this,
    // so it must be removed before the manager goes away.
    hook_ = engine.AddFrameHook(engine::core::FrameStage::Tweens, [this] {
        const engine::core::Clock& clock = engine_->clock();
        Update(clock.deltaTime, clock.unscaledDeltaTime);
    });
}

TweenManager::~TweenManager() {
    // The engine may already be gone (it is not told about us); only the live one still holds our hook.
    if (engine_ != nullptr && engine::core::Engine::TryCurrent() == engine_) {
        engine_->RemoveFrameHook(hook_);
    }
    // Sets the flag directly because MarkKilled would run onKill callbacks in the middle of
    // destruction.
    for (const auto& tween : tweens_) {
        tween->killed = true;
    }
    tweens_.clear();
    if (current == this) {
        current = previous_;
    }
}

TweenManager& TweenManager::Current() {
    if (current == nullptr) {
        throw std::logic_error("[TweenManager] No tween manager is running");
    }
    return *current;
}

TweenManager* TweenManager::TryCurrent() {
    return current;
}

void TweenManager::SetDefaultEase(Ease ease) {
    if (ease != Ease::Unset) {
        defaultEase_ = ease;
    }
}

void TweenManager::Register(std::shared_ptr<detail::TweenCore> tween) {
    tween->manager = this;
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
    // Index walk over the tweens present now: callbacks may add tweens (they first move next frame) or kill
    // any tween (it stays in the list, flagged, until the sweep below).
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the tween itself, not to its list slot, so it stays valid when a callback
        // registers a tween and the vector reallocates.
        detail::TweenCore& tween = *tweens_[i];
        if (tween.killed || tween.nested || !tween.playing || tween.complete) {
            continue;
        }
        Step(tween, deltaTime, unscaledDeltaTime);
    }
    Sweep();
}

void TweenManager::Step(detail::TweenCore& tween, double deltaTime, double unscaledDeltaTime) {
    try {
        // Checked before Advance, so that no value is read from or written to a destroyed object.
        if (!tween.TargetsAlive()) {
            tween.MarkKilled();
            dirty_ = true;
            return;
        }
        tween.Advance(tween.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
        // If a callback inside Advance has already killed the tween, KillTween returns at once.
        if (tween.complete && tween.autoKill) {
            KillTween(tween, false);
        }
    } catch (const std::exception& e) {
        engine::core::Log().error("[TweenManager] A tween failed and was killed: {}", e.what());
        KillTween(tween, false);
    } catch (...) {
        engine::core::Log().error("[TweenManager] A tween failed with an unknown exception and was killed");
        KillTween(tween, false);
    }
}

void TweenManager::Sweep() {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    // A nested tween survives this, because its sequence shares ownership of it.
    std::erase_if(tweens_,
                  [](const std::shared_ptr<detail::TweenCore>& t) { return t->killed || t->nested; });
}

void TweenManager::CompleteTween(detail::TweenCore& tween) {
    if (tween.killed || tween.nested) {
        return;
    }
    if (!tween.TargetsAlive()) {
        KillTween(tween, false);
        return;
    }
    tween.CompleteNow();
    // Tested rather than assumed, since an endless tween only jumps to the end of its current
    // cycle.
    if (tween.complete && tween.autoKill) {
        KillTween(tween, false);
    }
}

void TweenManager::KillTween(detail::TweenCore& tween, bool complete) {
    if (tween.killed) {
        return;
    }
    // A tween whose target is gone skips completion and dies with its values untouched.
    if (complete && !tween.complete && tween.TargetsAlive()) {
        tween.CompleteNow();
    }
    tween.MarkKilled();
    dirty_ = true;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    // Fixed before the loop, so tweens registered by callbacks stay alive and uncounted. Of three
    // entries, one already killed and one nested, the result is 1.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& tween = *tweens_[i];
        if (!tween.killed && !tween.nested) {
            KillTween(tween, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::Kill(TargetId target, bool complete) {
    // An empty id matches nothing; otherwise it would hit every tween without a target.
    if (target.empty()) {
        return 0;
    }
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& tween = *tweens_[i];
        if (!tween.killed && !tween.nested && tween.target == target) {
            KillTween(tween, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::Complete(TargetId target) {
    if (target.empty()) {
        return 0;
    }
    int completed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& tween = *tweens_[i];
        if (!tween.killed && !tween.nested && !tween.complete && tween.target == target) {
            CompleteTween(tween);
            ++completed;
        }
    }
    return completed;
}

bool TweenManager::IsTweening(TargetId target) const {
    // Skipping flagged entries makes the answer correct right after a Kill, before the next sweep.
    return !target.empty() && std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->killed && !t->nested && t->target == target;
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const auto& t) { return !t->killed && !t->nested; }));
}

}  // namespace engine::tween

#pragma once

#include <engine/core/BlockPool.h>
#include <engine/core/Object.h>
#include <engine/core/Ref.h>
#include <engine/tween/Ease.h>
#include <engine/tween/LoopType.h>
#include <engine/tween/TargetId.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine::tween {
class TweenManager;
}

namespace engine::tween::detail {

// Positions that differ by less than this count as equal, so that frames of 1/60 s add up to exact
// durations despite rounding.
inline constexpr double kTimeEpsilon = 1e-6;

void FireSet(const std::function<void()>& callback, const char* what);
// Runs a user callback if there is one; an exception is logged with its text and swallowed.
inline void Fire(const std::function<void()>& callback, const char* what) {
    if (callback) {
        FireSet(callback, what);
    }
}

// State and timing shared by single tweens and sequences. Owned by the manager (top-level) or by a
// sequence (nested); handles keep it weakly.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    TweenManager* manager = nullptr;

    double duration = 0.0;
    double delay = 0.0;
    // -1 for endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    EaseParams easeParams;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    TargetId target;
    bool linked = false;
    engine::core::Ref<const engine::core::Object> link;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    bool killed = false;
    bool playing = true;
    bool nested = false;
    bool startupDone = false;
    bool startFired = false;
    bool delayDone = false;
    bool complete = false;
    double delayElapsed = 0.0;
    // Seconds into the tween, loops included, delay excluded.
    double position = 0.0;
    int completedLoops = 0;

    bool Endless() const { return loops < 0; }
    double FullDuration() const;
    // False once a linked object or a target transform has been destroyed.
    virtual bool TargetsAlive() const;

    // Lets `dt` seconds pass: the delay first, then the tween itself.
    void Advance(double dt);
    // Jumps to `to` seconds (clamped to the tween), applies the values and fires the callbacks it crosses.
    void GotoPosition(double to);
    // Jumps to the end (an endless tween: to the end of its current cycle) and fires onComplete.
    void CompleteNow();
    // Back to the start values (if it has run), loops counted from zero.
    void RewindValues();
    // RewindValues, and the delay is to be played again.
    void ResetToStart();
    // Flags this tween (and what it contains) as killed and fires onKill. No values change.
    void MarkKilled();

  protected:
    // Captures start values the first time the tween is reached.
    virtual void Startup() = 0;
    // Sets the values for `loopTime` seconds into loop `loopIndex` (already mirrored for yoyo).
    virtual void Apply(double loopTime, int loopIndex) = 0;
    // Puts the values back where they were when the tween first ran.
    virtual void Rewind() = 0;
    virtual void KillContents() {}

    // The eased fraction of the loop.
    float EasedFraction(double loopTime) const;
    void EnsureStarted();

  private:
    void ApplyAt(double loopTime, int loopIndex, int nowCompleted, bool finished);
};

void WarmTweenStorage();

// Tweens are started in riding frames (a scooter turning, a door opening): their storage is pooled.
template <class Core, class... Args>
std::shared_ptr<Core> MakeCore(Args&&... args) {
    return std::allocate_shared<Core>(engine::core::PoolAllocator<Core>(), std::forward<Args>(args)...);
}

}  // namespace engine::tween::detail

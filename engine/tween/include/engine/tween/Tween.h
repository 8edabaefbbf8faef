#pragma once

#include <engine/core/Object.h>
#include <engine/tween/Ease.h>
#include <engine/tween/LoopType.h>
#include <engine/tween/TargetId.h>

#include <functional>
#include <memory>

namespace engine::tween {

namespace detail {
class TweenCore;
}

class Tween;
class Sequence;

// What every tween handle can do. A handle is a weak reference: copying it is cheap, keeping it after the
// tween ended is safe (it reads inactive and every call does nothing). Setters return the handle so calls
// chain: LocalMoveY(t, 20, 3).SetEase(Ease::OutSine).OnComplete(done). Main thread only.
//
// Configure a tween before it first runs (in the frame it is created) or before it is added to a sequence:
// a tween inside a sequence is driven by the sequence and ignores Play, Pause, Goto, Complete and Kill.
template <class Self>
class TweenHandle {
  public:
    // Not killed and still known to its manager. Completing kills a tween unless SetAutoKill(false).
    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds without the delay; with loops unless asked otherwise (infinity when endless). 0 when inactive.
    float Duration(bool includeLoops = true) const;
    // Seconds played so far, delay excluded; within the current loop when includeLoops is false.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Unset means the manager's default ease.
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshoot);
    Self& SetEase(Ease ease, float amplitude, float period);
    // Seconds to wait before the tween starts (and before onStart fires).
    Self& SetDelay(float seconds);
    // `loops` plays in total; -1 repeats forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: driven by unscaled frame time, so it runs on while the time scale is 0.
    Self& SetUpdate(bool ignoreTimeScale);
    // False keeps a completed tween alive (paused at its end) so that it can be restarted.
    Self& SetAutoKill(bool autoKill);
    // The key that Kill(target) and Complete(target) match. Transform tweens get their transform.
    Self& SetTarget(TargetId target);
    // The tween stops silently (onKill fires, nothing else) once `object` is destroyed.
    Self& SetLink(const engine::core::Object& object);

    // Callbacks replace earlier ones; one that throws is logged and the tween goes on.
    // onStart: the first time the tween runs after its delay.
    Self& OnStart(std::function<void()> callback);
    // Every time the tween applies its values.
    Self& OnUpdate(std::function<void()> callback);
    // At the end of each loop.
    Self& OnStepComplete(std::function<void()> callback);
    // When the last loop ends (also through Complete or Kill(true)).
    Self& OnComplete(std::function<void()> callback);
    // When it is killed: by Kill, after completing, or because its target was destroyed.
    Self& OnKill(std::function<void()> callback);

    void Play();
    void Pause();
    void TogglePause();
    // From the start (the delay again), playing.
    void Restart();
    // Back to the start values, paused.
    void Rewind();
    // Jumps to the end and fires onComplete; an endless tween ends its current cycle.
    void Complete();
    // Stops the tween where it is; with `complete` it first jumps to the end and fires onComplete.
    void Kill(bool complete = false);
    // Jumps to `position` seconds (delay excluded, loops included) and pauses unless `andPlay`.
    void Goto(float position, bool andPlay = false);

  protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> Lock() const;
    // The core when it is active and not inside a sequence (logged otherwise).
    std::shared_ptr<detail::TweenCore> LockTopLevel(const char* operation) const;
    Self& self() { return static_cast<Self&>(*this); }

    std::weak_ptr<detail::TweenCore> core_;

    friend class Tween;
    friend class Sequence;
};

// A handle to any tween or sequence.
class Tween : public TweenHandle<Tween> {
  public:
    // An empty handle: inactive.
    Tween() = default;
    // The same sequence seen as a plain tween (to add it to another sequence).
    Tween(const Sequence& sequence);

    // Internal: wraps a core made by a factory.
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
};

}  // namespace engine::tween

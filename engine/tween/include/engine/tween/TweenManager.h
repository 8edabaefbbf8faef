#pragma once

#include <engine/core/Engine.h>
#include <engine/tween/Ease.h>
#include <engine/tween/TargetId.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::tween {

namespace detail {
class TweenCore;
}

// Owns and advances every running tween. The application creates one beside its Engine; the tween
// factories (Tweens.h) use TweenManager::Current(). Tweens advance in the engine's Tweens frame stage, in
// the order they were created; a tween created during that stage first moves in the next frame, one
// created earlier in a frame moves in that frame's Tweens stage already.
class TweenManager {
  public:
    // Advances in `engine`'s Tweens stage (scaled or unscaled frame time per tween) and becomes Current().
    explicit TweenManager(engine::core::Engine& engine);
    // Not attached to a frame loop: advanced only by explicit Update calls.
    TweenManager();
    // Releases every tween without firing callbacks; handles read inactive. The previous manager (if any)
    // becomes Current() again.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The newest live manager; throws std::logic_error when there is none.
    static TweenManager& Current();
    static TweenManager* TryCurrent();

    // Advances every playing top-level tween by one frame. A tween whose getter or setter throws is logged
    // and killed; the others go on.
    void Update(double deltaTime, double unscaledDeltaTime);

    // The ease of tweens that set none. OutQuad unless changed.
    Ease defaultEase() const { return defaultEase_; }
    // Unset is ignored.
    void SetDefaultEase(Ease ease);

    // Kills every tween (with `complete`: each first jumps to its end and fires onComplete). Returns how
    // many.
    int KillAll(bool complete = false);
    // Kills the top-level tweens whose target is `target`; returns how many.
    int Kill(TargetId target, bool complete = false);
    // Completes the top-level tweens of `target`; returns how many.
    int Complete(TargetId target);
    // True while a top-level tween of `target` is active (playing or paused).
    bool IsTweening(TargetId target) const;
    // Active top-level tweens (sequences count once, their contents not at all).
    std::size_t ActiveCount() const;

    // Internal: takes a new tween made by a factory.
    void Register(std::shared_ptr<detail::TweenCore> tween);
    // Internal: a registered tween was moved into a sequence.
    void Adopted() { dirty_ = true; }
    // Internal: kills one tween, completing it first when asked.
    void KillTween(detail::TweenCore& tween, bool complete);
    // Internal: completes one tween (killing it after when it auto-kills).
    void CompleteTween(detail::TweenCore& tween);

  private:
    void Step(detail::TweenCore& tween, double deltaTime, double unscaledDeltaTime);
    void Sweep();

    engine::core::Engine* engine_ = nullptr;
    engine::core::HookId hook_ = 0;
    TweenManager* previous_ = nullptr;
    Ease defaultEase_ = Ease::OutQuad;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    bool dirty_ = false;
};

}  // namespace engine::tween

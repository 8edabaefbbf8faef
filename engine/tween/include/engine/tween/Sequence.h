#pragma once

#include <engine/tween/Tween.h>

#include <functional>
#include <memory>

namespace engine::tween {

// A timeline of tweens and callbacks, played as one tween. Build it in the frame it is created, before it
// first runs; later additions are ignored (logged). Positions are seconds in the sequence's own timeline;
// an added tween's delay shifts it further. The sequence's ease (Linear unless set) maps its overall time,
// on top of each nested tween's own ease: for one ease over the whole sequence, give the nested tweens
// Ease::Linear. Callbacks fire when the timeline passes them going forward (not on yoyo returns).
class Sequence : public TweenHandle<Sequence> {
  public:
    // An empty handle: inactive. Use NewSequence() for a new one.
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same position as the item added last.
    Sequence& Join(const Tween& tween);
    // At `position` seconds.
    Sequence& Insert(float position, const Tween& tween);
    // Empty time at the end.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float position, std::function<void()> callback);

    // Internal: wraps a core made by NewSequence().
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
};

}  // namespace engine::tween

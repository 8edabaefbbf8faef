#pragma once

#include <ecs/ILinkable.h>
#include <ecs/game/views/PlayerView.h>

#include <engine/core/Transform.h>
#include <engine/tween/Tweens.h>

namespace doorzone {

// The rider's figure ("ded") of a player's view, or null when there is none to move.
inline engine::core::Transform* RiderFigure(ILinkable* link) {
    auto* view = dynamic_cast<PlayerView*>(link);
    return view != nullptr ? view->ded : nullptr;
}

// Tilts the rider to `pitch` degrees about x and back, timed by the speed `s`: up over (0.5 / s) * 10 s,
// held (50 / s) / `settle` s, down over (50 / s) / `settle` s; sine ease-out over the whole timeline.
inline engine::tween::Sequence TiltRider(engine::core::Transform& ded, float pitch, float s, float settle) {
    namespace tw = engine::tween;
    return tw::NewSequence()
        .Append(tw::Rotate(ded, {pitch, 0.0f, 0.0f}, 0.5f / s * 10.0f).SetEase(tw::Ease::Linear))
        .AppendInterval(50.0f / s / settle)
        .Append(tw::Rotate(ded, {0.0f, 0.0f, 0.0f}, 50.0f / s / settle).SetEase(tw::Ease::Linear))
        .SetEase(tw::Ease::OutSine);
}

// Speeds at or below zero (a stopped rider) would give endless tweens; they count as the slowest ride.
inline float TimingSpeed(float speed, float minSpeed) {
    return speed > 0.0f ? speed : minSpeed;
}

}  // namespace doorzone

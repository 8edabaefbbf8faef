#pragma once

#include <engine/core/Transform.h>
#include <engine/tween/Tweens.h>

namespace doorzone {

// Tilts the rider to `pitch` degrees about x over `up` seconds, holds for `hold`, returns upright over
// `down`; sine ease-out over the whole timeline.
inline engine::tween::Sequence TiltRider(engine::core::Transform& ded, float pitch, float up, float hold,
                                         float down) {
    namespace tw = engine::tween;
    return tw::NewSequence()
        .Append(tw::Rotate(ded, {pitch, 0.0f, 0.0f}, up).SetEase(tw::Ease::Linear))
        .AppendInterval(hold)
        .Append(tw::Rotate(ded, {0.0f, 0.0f, 0.0f}, down).SetEase(tw::Ease::Linear))
        .SetEase(tw::Ease::OutSine);
}

// Speeds at or below zero (a stopped rider) would give endless tweens; they count as the slowest ride.
inline float TimingSpeed(float speed, float minSpeed) {
    return speed > 0.0f ? speed : minSpeed;
}

}  // namespace doorzone

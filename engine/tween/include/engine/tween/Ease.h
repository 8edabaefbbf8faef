#pragma once

#include <optional>
#include <string_view>

namespace engine::tween {

// The standard ease family. `Unset` stands for "the manager's default ease" and is resolved when a tween is
// created; evaluating it directly gives Linear.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Shape parameters of the Back (overshoot) and Elastic (amplitude, period) eases; others ignore them.
struct EaseParams {
    static constexpr float kDefaultOvershoot = 1.70158f;

    float overshoot = kDefaultOvershoot;
    // Below 1 counts as 1.
    float amplitude = 1.0f;
    // 0 picks the usual period (0.3, or 0.45 for InOutElastic).
    float period = 0.0f;
};

// The eased fraction for `t` in [0, 1]: 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t, const EaseParams& params = {});

// The enumerator's name ("OutSine"); "Unset" for Unset.
std::string_view EaseName(Ease ease);
// The ease of that exact name, or nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine::tween

/*
 * Turns linear progress into eased progress and maps each ease to and from its text name. Evaluate
 * is a pure function of the ease, t and the parameters; it computes simple curves inline and hands
 * bounce and elastic shapes to the helpers, after replacing parameters they could not use. The In
 * and InOut bounces are built from the single OutBounce curve by mirroring and halving. One
 * constant table serves both name lookups, so the two directions cannot disagree.
 */
#include <engine/tween/Ease.h>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal curvature. As n1 equals d1 squared, each arc reaches exactly 1 where it
// meets the next: the first ends at t = 1/2.75 with 7.5625 / 7.5625 = 1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) {
        return n1 * t * t;
    }
    if (t < 2.0f / d1) {
        // Shifting t to the arc's centre makes the added constant its lowest point. Here the arc
        // reaches 0.5/2.75 to either side, which adds 0.25 to 0.75 and joins its neighbours at 1.
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Penner's elastic: a sine of the given period under an exponential envelope; `s` shifts the phase so
// that the curve meets 1 (or 0) at the ends for any amplitude of at least 1.
float ElasticPhase(float amplitude, float period) {
    // An amplitude of 1 gives asin(1), a quarter period, so both branches agree there. Below 1 the
    // argument of asin would exceed 1 and yield NaN, hence the separate branch.
    return amplitude <= 1.0f ? period / 4.0f : period / (2.0f * kPi) * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    // The envelope is still 2^-10, about 0.001, at t = 0, so the ends are returned exactly instead
    // of computed.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float s = ElasticPhase(amplitude, period);
    t -= 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float s = ElasticPhase(amplitude, period);
    // Near t = 0 the sine term is amplitude * sin(-asin(1/amplitude)) = -1, which the added 1
    // cancels, so the curve leaves from 0.
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float s = ElasticPhase(amplitude, period);
    // Maps t to -1..1 so that the envelope peaks in the middle. There the wave is -1, and both
    // halves give 0.5: -0.5 * -1 below, 0.5 * -1 + 1 above.
    t = 2.0f * t - 1.0f;
    const float wave = amplitude * std::sin((t - s) * 2.0f * kPi / period);
    if (t < 0.0f) {
        return -0.5f * std::pow(2.0f, 10.0f * t) * wave;
    }
    return 0.5f * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

// The array size is written out, so a new ease needs an entry here and a larger count. A slot left
// without an entry would be value-initialised and carry an empty name.
constexpr std::array<std::pair<Ease, std::string_view>, 32> kNames{{
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

// Expects t in 0..1 and does not clamp it: the circular curves, for instance, take the square root
// of a negative number outside that range. Results may leave 0..1 for the Back and Elastic eases,
// so callers must cope with values beyond either end.
float Evaluate(Ease ease, float t, const EaseParams& params) {
    const float s = params.overshoot;
    // Keeps the elastic curves meeting their ends; a smaller amplitude could not reach 1.
    const float amplitude = params.amplitude < 1.0f ? 1.0f : params.amplitude;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Both halves meet at 0.5: 2 * 0.25 from the left, 1 - 1/2 from the right. The higher
            // InOut powers join the same way, with a larger leading factor.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo:
            // 2^-10 is not zero, so the start is pinned to keep the tween from jumping by about
            // 0.001 on its first step.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) {
                return t <= 0.0f ? 0.0f : 1.0f;
            }
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Negative while t < s / (s + 1), which is the pull-back. With s = 1, t = 0.25 gives 2
            // * 0.015625 - 0.0625 = -0.03125.
            return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack:
            return 1.0f + (s + 1.0f) * std::pow(t - 1.0f, 3.0f) + s * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack: {
            const float c = s * 1.525f;
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) /
                             2.0f;
        }
        case Ease::InElastic:
            // A period of zero or less selects the default, which also keeps the helper from
            // dividing by zero. InOutElastic takes a longer default, 0.45.
            return InElastic(t, amplitude, params.period > 0.0f ? params.period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, amplitude, params.period > 0.0f ? params.period : 0.3f);
        case Ease::InOutElastic:
            return InOutElastic(t, amplitude, params.period > 0.0f ? params.period : 0.45f);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a full bounce at double speed and half height. At t = 0.25,
            // OutBounce(0.5) is 0.765625, giving (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value without a case above. Leaving out a default label lets compilers
    // warn when a new enumerator is not handled.
    return t;
}

// The returned view refers to a string literal, so it stays valid for the whole run. A value
// missing from the table reads the same as Ease::Unset.
std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : kNames) {
        if (value == ease) {
            return name;
        }
    }
    return "Unset";
}

// The match is exact and case-sensitive: "outquad" gives nullopt. "Unset" is a valid name, so a
// filled result can still hold Ease::Unset.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace engine::tween

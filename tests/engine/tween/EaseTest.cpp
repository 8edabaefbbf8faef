/*
 * Checks the easing curves through Evaluate, EaseName and ParseEase. A table of single points
 * catches a curve that is wrong in the middle, which the sweep over the enumerators cannot see, as
 * it looks only at the two ends and the name. The last test passes its own EaseParams, while the
 * others leave that argument out. The tests share no state, so their order does not matter.
 */
#include <engine/tween/Ease.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using engine::tween::Ease;
using engine::tween::EaseParams;
using engine::tween::Evaluate;

constexpr double kPi = std::numbers::pi;

struct EaseCase {
    Ease ease;
    float t;
    double expected;
};

// Closed forms written independently of the implementation, in double precision.
TEST(EaseTest, MatchesClosedFormsAtFixedPoints) {
    // Overshoot of the Back curves when no parameters are given; c4 and c5 are the 2 pi / period
    // factors of the Elastic curves, with period 3 for In and Out and 4.5 for InOut.
    const double s = 1.70158;
    const double c4 = 2 * kPi / 3;
    const double c5 = 2 * kPi / 4.5;
    // InOut curves change formula at t = 0.5, so 0.25 and 0.75 test different branches: InOutQuad
    // gives 2 * 0.25^2 = 0.125 in the first half and 1 - 0.5^2 / 2 = 0.875 in the second.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.25f, -(std::cos(kPi * 0.25) - 1) / 2},
        {Ease::InQuad, 0.5f, 0.25},
        {Ease::OutQuad, 0.5f, 0.75},
        {Ease::InOutQuad, 0.25f, 0.125},
        {Ease::InOutQuad, 0.75f, 0.875},
        {Ease::InCubic, 0.5f, 0.125},
        {Ease::OutCubic, 0.5f, 0.875},
        {Ease::InOutCubic, 0.25f, 4 * 0.25 * 0.25 * 0.25},
        {Ease::InQuart, 0.5f, 0.0625},
        {Ease::OutQuart, 0.5f, 0.9375},
        {Ease::InOutQuart, 0.75f, 1 - std::pow(0.5, 4) / 2},
        {Ease::InQuint, 0.5f, 0.03125},
        {Ease::OutQuint, 0.5f, 0.96875},
        {Ease::InOutQuint, 0.25f, 16 * std::pow(0.25, 5)},
        {Ease::InExpo, 0.5f, std::pow(2, -5)},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2, -5)},
        {Ease::InOutExpo, 0.25f, std::pow(2, 20 * 0.25 - 10) / 2},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
        {Ease::InOutCirc, 0.75f, (std::sqrt(1 - 0.25) + 1) / 2},
        {Ease::InBack, 0.5f, (s + 1) * 0.125 - s * 0.25},
        {Ease::OutBack, 0.5f, 1 + (s + 1) * -0.125 + s * 0.25},
        {Ease::InOutBack, 0.25f, (0.25 * ((s * 1.525 + 1) * 0.5 - s * 1.525)) / 2},
        {Ease::InElastic, 0.5f, -std::pow(2, 10 * 0.5 - 10) * std::sin((0.5 * 10 - 10.75) * c4)},
        {Ease::OutElastic, 0.3f, std::pow(2, -10 * 0.3) * std::sin((0.3 * 10 - 0.75) * c4) + 1},
        {Ease::InOutElastic, 0.25f, -(std::pow(2, 20 * 0.25 - 10) * std::sin((20 * 0.25 - 11.125) * c5)) / 2},
        {Ease::InOutElastic, 0.75f,
         (std::pow(2, -20 * 0.75 + 10) * std::sin((20 * 0.75 - 11.125) * c5)) / 2 + 1},
        {Ease::OutBounce, 0.2f, 0.3025},    // first drop: 7.5625 t^2
        {Ease::OutBounce, 0.5f, 0.765625},  // the bounces: 0.75, 0.9375, 0.984375 at their peaks
        {Ease::OutBounce, 0.8f, 0.94},
        {Ease::OutBounce, 0.95f, 0.98453125},
        {Ease::InBounce, 0.3f, 0.069375},  // 1 - OutBounce(0.7)
        {Ease::InOutBounce, 0.25f, 0.1171875},
        {Ease::InOutBounce, 0.75f, 0.8828125},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5)
            << engine::tween::EaseName(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneAndParsesByName) {
    // The walk needs Linear first, InOutBounce last and no gaps between their values; an ease
    // added after InOutBounce would not be visited.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        const auto name = engine::tween::EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0, 1e-5) << name;
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0, 1e-5) << name;
        EXPECT_EQ(engine::tween::ParseEase(name), ease) << name;
    }
    // Names are matched with their case, and an unknown one gives nullopt, not a fallback ease.
    EXPECT_EQ(engine::tween::ParseEase("outSine"), std::nullopt);
    EXPECT_EQ(engine::tween::ParseEase(""), std::nullopt);
}

TEST(EaseTest, ShapeParametersChangeBackAndElastic) {
    // With no overshoot, InBack is a plain cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, EaseParams{0.0f}), 0.125, 1e-6);
    // Amplitude 2 doubles the first swing of OutElastic (phase shift asin(1/a) p / 2pi).
    const double p = 0.3;
    // asin(0.5) is pi / 6, so the shift is 0.3 / 12 = 0.025. At t = 0.1 the sine is then sin(pi /
    // 2) = 1, and the expected value is 2 * 0.5 * 1 + 1 = 2.
    const double shift = p / (2 * kPi) * std::asin(0.5);
    const double expected = 2 * std::pow(2, -10 * 0.1) * std::sin((0.1 - shift) * 2 * kPi / p) + 1;
    // The last parameter is 0 while the expected value uses p = 0.3, so this also pins the period
    // used when none is set.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.1f, EaseParams{1.70158f, 2.0f, 0.0f}), expected, 1e-5);
}

}  // namespace

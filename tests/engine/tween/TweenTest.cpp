/*
 * Checks tween timing, start values, easing, playback control and failures by stepping whole
 * frames and comparing values and journal entries. At 60 frames a second a duration of 0.5 s is 30
 * frames and 0.1 s is 6, which is where the frame counts and the numbers after "@" come from.
 * Where a value is checked partway the ease is mostly linear, so it equals the share of frames
 * already run.
 */
#include "TweenFixture.h"

#include <engine/core/Log.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

using engine::tween::Ease;
using engine::tween::Tween;
using Strings = std::vector<std::string>;

using TweenTest = TweenFixture;

TEST_F(TweenTest, RunsForExactlyItsDurationInFrames) {
    float value = 0.0f;
    Tween tween = FloatTo(value, 10.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .OnStart(Mark("start"))
                      .OnComplete(Mark("complete"))
                      .OnKill(Mark("kill"));
    EXPECT_TRUE(tween.IsPlaying());
    Frames(1);
    // One of 30 frames has passed, so a linear run to 10 stands at a thirtieth of it.
    EXPECT_NEAR(value, 10.0f / 30.0f, 1e-4);
    Frames(28);
    EXPECT_LT(value, 10.0f);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    Frames(5);
    // The kill follows the completion within frame 30, and the five extra frames add no entry.
    EXPECT_EQ(journal, (Strings{"start@1", "complete@30", "kill@30"}));
    // The handle outlives its tween and answers 0 from then on.
    EXPECT_FLOAT_EQ(tween.Duration(), 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayPostponesTheStartAndCapturesTheValueThen) {
    float value = 0.0f;
    FloatTo(value, 1.0f, 0.5f)
        .SetDelay(0.25f)
        .SetEase(Ease::Linear)
        .OnStart(Mark("start"))
        .OnComplete(Mark("end"));
    // The delay lasts 15 frames, so after 10 the start value has not been captured yet.
    Frames(10);
    value = 0.5f;  // changed before the delay ends: the tween starts from here
    Frames(5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(15);
    // Halfway through the 30 frames from 0.5 to 1: 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(value, 0.75f, 1e-4);
    Frames(15);
    EXPECT_EQ(journal, (Strings{"start@15", "end@45"}));
}

TEST_F(TweenTest, UsesTheProjectDefaultEaseUnlessOneIsSet) {
    EXPECT_EQ(engine::tween::DefaultEase(), Ease::OutQuad);
    engine::tween::SetDefaultEase(Ease::InQuad);
    float byDefault = 0.0f;
    float linear = 0.0f;
    FloatTo(byDefault, 1.0f, 1.0f);
    FloatTo(linear, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // At half time InQuad gives 0.5 * 0.5 = 0.25, where the linear tween stands at 0.5.
    EXPECT_NEAR(byDefault, 0.25f, 1e-4);
    EXPECT_NEAR(linear, 0.5f, 1e-4);
    // Unset is not taken as a new default: the earlier choice stays.
    engine::tween::SetDefaultEase(Ease::Unset);
    EXPECT_EQ(engine::tween::DefaultEase(), Ease::InQuad);
}

TEST_F(TweenTest, DrivesVectorsAndColoursThroughGetterAndSetter) {
    glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 point{1.0f, 1.0f};
    engine::tween::To<glm::vec4>([&] { return colour; }, [&](glm::vec4 c) { colour = c; },
                                 glm::vec4(1.0f, 0.5f, 0.0f, 0.0f), 0.5f)
        .SetEase(Ease::Linear);
    engine::tween::To<glm::vec2>([&] { return point; }, [&](glm::vec2 p) { point = p; },
                                 glm::vec2(3.0f, -1.0f), 0.5f)
        .SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4);
    EXPECT_NEAR(point.x, 2.0f, 1e-4);
    Frames(15);
    // Compared without a tolerance, so the last step has to land on the target itself.
    EXPECT_EQ(colour, glm::vec4(1.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(point, glm::vec2(3.0f, -1.0f));
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 0.5f).SetEase(Ease::Linear);
    FloatTo(unscaled, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true).OnComplete(Mark("unscaled done"));
    Frames(6);
    engine::core::Time::SetTimeScale(0.0f);
    Frames(24);
    // Six of 30 frames ran before the freeze: 6 / 30 = 0.2.
    EXPECT_NEAR(scaled, 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_EQ(journal, (Strings{"unscaled done@30"}));
    engine::core::Time::SetTimeScale(0.5f);
    // At half speed 12 frames count as 6, which adds another 0.2.
    Frames(12);
    EXPECT_NEAR(scaled, 0.4f, 1e-4);
}

TEST_F(TweenTest, PauseGotoRestartAndRewindMoveAsAsked) {
    float value = 0.0f;
    Tween tween =
        FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Mark("complete"));
    Frames(15);
    tween.Pause();
    Frames(15);
    EXPECT_NEAR(value, 0.25f, 1e-4);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4);

    // Goto writes the value at once, without waiting for a frame, and leaves the tween paused
    // unless its second argument is true.
    tween.Goto(0.9f);
    EXPECT_NEAR(value, 0.9f, 1e-5);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Goto(0.1f, true);
    Frames(6);
    EXPECT_NEAR(value, 0.2f, 1e-4);
    tween.Goto(1.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());  // auto-kill is off

    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Rewind goes back to the start and stays there, while Restart above goes back and plays.
    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // Goto reached the end after 15 + 15 + 15 + 6 = 51 frames, and the restarted run took 60 more.
    EXPECT_EQ(journal, (Strings{"complete@51", "complete@111"}));
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndEverythingGoesOn) {
    engine::core::LogCapture log;
    float a = 0.0f;
    float b = 0.0f;
    FloatTo(a, 1.0f, 0.1f)
        .OnUpdate([] { throw std::runtime_error("update broke"); })
        .OnComplete([] { throw std::runtime_error("complete broke"); })
        .OnKill(Mark("a killed"));
    // A throwing setter ends its tween long before its 60 frames are over, whereas a throwing
    // OnUpdate lets the tween above run to its end.
    Tween failing = engine::tween::To<float>(
        [] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1.0f);
    FloatTo(b, 1.0f, 0.1f).OnComplete(Mark("b done"));
    Frames(6);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_TRUE(log.Contains("update broke", spdlog::level::err));
    EXPECT_TRUE(log.Contains("complete broke", spdlog::level::err));
    EXPECT_TRUE(log.Contains("setter broke", spdlog::level::err));
    EXPECT_EQ(journal, (Strings{"a killed@6", "b done@6"}));
}

TEST(TweenWithoutManagerTest, FactoriesNeedARunningManager) {
    engine::core::Engine engine;
    float value = 0.0f;
    EXPECT_THROW(engine::tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f),
                 std::logic_error);
    // Declared outside the block so that the handle outlives the manager.
    engine::tween::Tween kept;
    {
        engine::tween::TweenManager manager(engine);
        kept = engine::tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    // Killing through a handle whose tween is gone does nothing: value stays 0.
    kept.Kill(true);
    engine.Step();
    EXPECT_FLOAT_EQ(value, 0.0f);
}

}  // namespace

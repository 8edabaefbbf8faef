/*
 * Builds sequences of tweens, pauses and callbacks and checks when each item runs and what value
 * it leaves. A sequence places its items on one timeline and drives them itself, so its ease,
 * loops, kill and completion act on everything it holds. Appending moves the end of the timeline,
 * joining shares the start of the previous item, and inserting takes an explicit time. Time
 * advances through Frames at 60 frames to the second, and the journal records callbacks in the
 * order they fire, with the frame number where Mark is used.
 */
#include "TweenFixture.h"

#include <engine/core/Log.h>

#include <cmath>
#include <numbers>

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Sequence;
using engine::tween::Tween;
using Strings = std::vector<std::string>;

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, PlacesAppendJoinInsertIntervalAndCallbacksOnOneTimeline) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    Sequence sequence = engine::tween::NewSequence();
    // Appended first, a runs from 0 to 0.25 s, and b joins it at 0 but lasts until 0.5 s. The
    // interval therefore starts at 0.5, after the longer of the two, and the callback sits at
    // 0.75. The delay of d counts as part of its item: it moves from 0.85 to 1.1 s.
    sequence.Append(FloatTo(a, 1.0f, 0.25f).OnStart(Mark("a start")).OnComplete(Mark("a end")))
        .Join(FloatTo(b, 1.0f, 0.5f).OnStart(Mark("b start")).OnComplete(Mark("b end")))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("callback"))
        .Append(FloatTo(d, 1.0f, 0.25f).SetDelay(0.1f).OnStart(Mark("d start")).OnComplete(Mark("d end")))
        .Insert(0.1f, FloatTo(c, 1.0f, 0.1f).OnStart(Mark("c start")).OnComplete(Mark("c end")))
        .InsertCallback(0.0f, Mark("at zero"))
        .OnStart(Mark("sequence start"))
        .OnComplete(Mark("sequence end"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.1f);
    Frames(80);
    // 0.1 s = 6 frames, 0.25 s = 15, 0.5 s = 30, 0.75 s = 45, 0.85 s = 51, 1.1 s = 66.
    EXPECT_EQ(journal,
              (Strings{"sequence start@1", "a start@1", "b start@1", "at zero@1", "c start@6", "c end@12",
                       "a end@15", "b end@30", "callback@45", "d start@51", "d end@66", "sequence end@66"}));
    EXPECT_FLOAT_EQ(a + b + c + d, 4.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, TheSequenceEaseMapsItsWholeTimeline) {
    // Two linear halves of one move under sine ease-out: the midpoint of time sits at sin(pi / 4) of the way.
    float value = 0.0f;
    engine::tween::NewSequence()
        .Append(FloatTo(value, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(FloatTo(value, 2.0f, 0.5f).SetEase(Ease::Linear))
        .SetEase(Ease::OutSine);
    Frames(30);
    // sin(pi / 4) is 0.707, so the eased timeline stands at 0.707 s, already in the second tween.
    // That one is 0.414 of the way from 1 to 2, giving 1.414.
    EXPECT_NEAR(value, 2.0f * std::sin(std::numbers::pi_v<float> / 4.0f), 1e-4);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(SequenceTest, ALaterTweenOnTheSameValueStartsFromWhereTheEarlierEnded) {
    // The door: to 166 over 0.4 s, then to 132 over 2 s.
    engine::core::Transform& door = NewTransform("door");
    // The second rotation must read its start when its turn comes. Reading it while the sequence
    // is built would give 0 and make the door jump back.
    engine::tween::NewSequence()
        .Append(engine::tween::Rotate(door, {0.0f, 166.0f, 0.0f}, 0.4f).SetEase(Ease::Linear))
        .Append(engine::tween::Rotate(door, {0.0f, 132.0f, 0.0f}, 2.0f).SetEase(Ease::Linear));
    Frames(24);
    EXPECT_NEAR(door.eulerAngles().y, 166.0f, 1e-2);
    Frames(60);
    // Half of the 2 s return has passed, and midway between 166 and 132 is 149.
    EXPECT_NEAR(door.eulerAngles().y, 149.0f, 1e-2);
    Frames(60);
    EXPECT_NEAR(door.eulerAngles().y, 132.0f, 1e-2);
}

TEST_F(SequenceTest, ATiltHoldAndReturnUnderOneEaseEndsOnTheExactFrame) {
    // The ramp at speed 10: tilt to -30 over 0.5 s, hold 2 s, back to 0 over 2 s, sine ease-out on the whole.
    engine::core::Transform& ded = NewTransform("ded");
    engine::tween::NewSequence()
        .Append(engine::tween::Rotate(ded, {-30, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(2.0f)
        .Append(engine::tween::Rotate(ded, {0, 0, 0}, 2.0f).SetEase(Ease::Linear))
        .SetEase(Ease::OutSine)
        .OnComplete(Mark("done"));
    // The whole lasts 4.5 s, or 270 frames. At frame 90 the ease gives sin(30 degrees) = 0.5, so
    // the timeline is at 2.25 s, within the hold from 0.5 to 2.5 s.
    Frames(90);  // a third of the time is half of the timeline under sine ease-out: inside the hold
    EXPECT_NEAR(glm::dot(ded.rotation(), engine::core::Transform::Euler({-30, 0, 0})), 1.0f, 1e-5f);
    Frames(180);
    // The identity rotation has w = 1 or -1, hence the absolute value.
    EXPECT_NEAR(std::abs(ded.rotation().w), 1.0f, 1e-6f);
    EXPECT_EQ(journal, (Strings{"done@270"}));
}

TEST_F(SequenceTest, SequencesNestAndInstantItemsFireAtTheirPlace) {
    float inner = 0.0f;
    float instant = 0.0f;
    engine::tween::Sequence child =
        engine::tween::NewSequence().AppendCallback(Mark("child begins")).Append(FloatTo(inner, 1.0f, 0.25f));
    engine::tween::NewSequence()
        .AppendInterval(0.1f)
        .Append(child)
        .Append(FloatTo(instant, 5.0f, 0.0f).OnComplete(Mark("instant")))
        .OnComplete(Mark("outer done"));
    // A sequence holding only a callback has no length and is done in its first frame.
    engine::tween::NewSequence().AppendCallback(Mark("callback only")).OnComplete(Mark("empty done"));
    Frames(30);
    EXPECT_FLOAT_EQ(inner, 1.0f);
    EXPECT_FLOAT_EQ(instant, 5.0f);
    EXPECT_EQ(journal,
              (Strings{"callback only@1", "empty done@1", "child begins@6", "instant@21", "outer done@21"}));
}

TEST_F(SequenceTest, LoopsRestartOrSwingBack) {
    struct Case {
        LoopType type;
        // Value of the first item after 0.25 s, 0.75 s and at the end of two loops, and callbacks fired.
        float quarter;
        float threeQuarters;
        float end;
        int callbacks;
    };
    // The callback sits at the end of the timeline. Restart passes it in both loops; a yoyo fires
    // it on the way out and not again on the way back, so it counts once.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 0.5f, 1.0f, 2},
        {LoopType::Yoyo, 0.5f, 0.5f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        int callbacks = 0;
        int steps = 0;
        Sequence sequence = engine::tween::NewSequence()
                                .Append(FloatTo(value, 1.0f, 0.5f).SetEase(Ease::Linear))
                                .AppendCallback([&] { ++callbacks; })
                                .SetLoops(2, c.type)
                                .OnStepComplete([&] { ++steps; });
        Frames(15);
        EXPECT_NEAR(value, c.quarter, 1e-4);
        Frames(30);
        EXPECT_NEAR(value, c.threeQuarters, 1e-4);
        Frames(15);
        EXPECT_FLOAT_EQ(value, c.end);
        EXPECT_FALSE(sequence.IsActive());
        EXPECT_EQ(callbacks, c.callbacks);
        // A swing back counts as a step as well, so both loop types report two.
        EXPECT_EQ(steps, 2);
    }
}

TEST_F(SequenceTest, NestedTweensAndStartedSequencesRefuseChanges) {
    engine::core::LogCapture log;
    float value = 0.0f;
    float late = 0.0f;
    Tween inner = FloatTo(value, 1.0f, 0.5f).SetEase(Ease::Linear);
    Sequence sequence = engine::tween::NewSequence().Append(inner);
    // Once appended, inner no longer counts as an active tween of its own; only the sequence does.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    // A nested tween is controlled through its sequence. Calls on its own handle are refused with
    // a warning and leave it running.
    inner.Pause();
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(log.Contains("driven by its sequence", spdlog::level::warn));

    Sequence other = engine::tween::NewSequence().Append(inner);
    EXPECT_TRUE(log.Contains("in no other sequence", spdlog::level::warn));
    // A sequence cannot contain itself; the duration checked below shows that nothing was added.
    sequence.Append(sequence);

    // One frame is enough to start the sequence and close its timeline to further items.
    Frames(1);
    sequence.Append(FloatTo(late, 1.0f, 0.1f));
    EXPECT_TRUE(log.Contains("has started", spdlog::level::warn));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Frames(29);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FLOAT_EQ(late, 1.0f);  // refused by the sequence, it ran on its own
}

TEST_F(SequenceTest, KillingASequenceStopsWhatItHoldsAndCompletingFinishesIt) {
    struct Case {
        bool complete;
        float value;
        Strings journal;
    };
    const Case cases[] = {
        {false, 0.5f, {"inner kill", "kill"}},
        {true, 2.0f, {"callback", "complete", "inner kill", "kill"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        float value = 0.0f;
        Tween inner = FloatTo(value, 2.0f, 1.0f).SetEase(Ease::Linear).OnKill(Note("inner kill"));
        Sequence sequence = engine::tween::NewSequence()
                                .Append(inner)
                                .AppendCallback(Note("callback"))
                                .OnComplete(Note("complete"))
                                .OnKill(Note("kill"));
        Frames(15);
        sequence.Kill(c.complete);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_FALSE(sequence.IsActive());
        EXPECT_FALSE(inner.IsActive());
        // More frames show that no part of the killed sequence keeps writing to the value.
        Frames(5);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(journal, c.journal);
    }
}

}  // namespace

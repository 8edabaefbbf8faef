/*
 * Drives tweens frame by frame through their loops and through the ways they can end: completion,
 * a kill by handle, by target or all at once, and the loss of the object they belong to. Frames
 * advances the simulated loop at 60 frames to the second, so a tween of 0.5 s ends on its 30th
 * frame. Callbacks append to the fixture's journal; Mark adds the frame number to its text and
 * Note does not. Tests check both the animated values and the order of journal entries.
 */
#include "TweenFixture.h"

#include <engine/core/Log.h>

#include <cmath>
#include <numbers>

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::TargetId;
using engine::tween::Tween;
using Strings = std::vector<std::string>;

using LoopKillTest = TweenFixture;

TEST_F(LoopKillTest, LoopTypesRepeatAsNamed) {
    // In a yoyo the even loops run backwards, so an odd loop count ends at the target and an even
    // one at the start. Incremental starts each loop where the last one ended, hence 0.5, 1.5, 2.5
    // and finally 3.
    struct Case {
        LoopType type;
        int loops;
        // Values of a linear 0 -> 1 tween of 0.5 s, after 0.25 s, 0.75 s, 1.25 s and 1.5 s.
        float at[4];
        int stepsAtEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, {0.5f, 0.5f, 0.5f, 1.0f}, 3},
        {LoopType::Yoyo, 3, {0.5f, 0.5f, 0.5f, 1.0f}, 3},
        {LoopType::Yoyo, 2, {0.5f, 0.5f, 0.0f, 0.0f}, 2},
        {LoopType::Incremental, 3, {0.5f, 1.5f, 2.5f, 3.0f}, 3},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        int steps = 0;
        Tween tween =
            FloatTo(value, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] {
                ++steps;
            });
        // The duration covers all loops, not a single pass.
        EXPECT_FLOAT_EQ(tween.Duration(), 0.5f * static_cast<float>(c.loops));
        // Running totals are 15, 45, 75 and 90 frames. The two-loop yoyo is over at frame 60, so
        // its last two points both read the resting value 0.
        const int frames[] = {15, 30, 30, 15};
        for (int i = 0; i < 4; ++i) {
            Frames(frames[i]);
            EXPECT_NEAR(value, c.at[i], 1e-4) << "case " << static_cast<int>(c.type) << " point " << i;
        }
        EXPECT_EQ(steps, c.stepsAtEnd);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(LoopKillTest, YoyoSwingsOutAndBackWithItsEase) {
    // The rider's swing: to 20 over 0.25 s with sine ease-out, twice as a yoyo.
    float angle = 0.0f;
    FloatTo(angle, 20.0f, 0.25f).SetEase(Ease::OutSine).SetLoops(2, LoopType::Yoyo).OnComplete(Mark("back"));
    Frames(15);
    EXPECT_FLOAT_EQ(angle, 20.0f);
    // The way back replays the eased curve in reverse instead of easing out afresh. 5 of 15 frames
    // into it the position is 2/3, and 20 * sin(60 degrees) is about 17.3.
    Frames(5);
    EXPECT_NEAR(angle, 20.0f * std::sin(static_cast<float>(std::numbers::pi) / 2.0f * (2.0f / 3.0f)), 1e-3);
    Frames(10);
    EXPECT_FLOAT_EQ(angle, 0.0f);
    EXPECT_EQ(journal, (Strings{"back@30"}));
}

TEST_F(LoopKillTest, EndlessLoopsRunUntilKilledAndCompleteEndsTheCycle) {
    float pulse = 1.0f;
    Tween tween = FloatTo(pulse, 1.1f, 0.3f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete(Note("done"));
    // Endless loops have no finite total, so code that adds up durations must expect infinity
    // here.
    EXPECT_TRUE(std::isinf(tween.Duration()));
    // One loop is 18 frames; 600 / 18 is 33.3, so 33 loops are complete and the 34th is 6 frames
    // in.
    Frames(600);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.CompletedLoops(), 33);
    Frames(3);  // 0.15 s into the 34th loop, which swings back
    EXPECT_NEAR(pulse, 1.05f, 1e-4);
    // Completing an endless tween goes to the end of the loop it is in. The 34th swings back, so
    // the value settles at 1.0 and not at 1.1.
    tween.Complete();
    EXPECT_FLOAT_EQ(pulse, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(journal, (Strings{"done"}));
}

TEST_F(LoopKillTest, KillWithOrWithoutCompletion) {
    struct Case {
        bool complete;
        float value;
        Strings journal;
    };
    // A plain kill leaves the value where it stands, halfway after 30 frames, and skips
    // OnComplete. A completing kill jumps to the end and reports complete before kill.
    const Case cases[] = {
        {false, 0.5f, {"kill"}},
        {true, 1.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        float value = 0.0f;
        Tween tween = FloatTo(value, 1.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .OnComplete(Note("complete"))
                          .OnKill(Note("kill"));
        Frames(30);
        tween.Kill(c.complete);
        tween.Kill(true);  // a second kill does nothing
        // 70 frames in total exceed the 60 of the tween, so one still alive would have reached 1.0
        // by now.
        Frames(40);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(tween.IsPlaying());
        EXPECT_EQ(journal, c.journal);
    }
}

TEST_F(LoopKillTest, KillByTargetAndKillAllTouchOnlyTopLevelTweens) {
    engine::core::Transform& a = NewTransform("a");
    engine::core::Transform& b = NewTransform("b");
    // Only the address matters: it gives a tween on a plain float an identity it can be looked up
    // by.
    int key = 0;
    float keyed = 0.0f;
    Tween moveA = engine::tween::LocalMoveY(a, 5.0f, 1.0f);
    Tween scaleA = engine::tween::Scale(a, 2.0f, 1.0f);
    Tween moveB = engine::tween::LocalMoveY(b, 5.0f, 1.0f);
    Tween byKey = FloatTo(keyed, 1.0f, 1.0f).SetTarget(TargetId::FromAddress(&key));
    EXPECT_TRUE(engine::tween::IsTweening(a));
    EXPECT_FALSE(engine::tween::IsTweening(a.gameObject()));  // transform tweens are keyed by the transform
    Frames(30);

    // Both tweens of this transform go, whatever property they animate; the count returned is the
    // number of tweens affected.
    EXPECT_EQ(engine::tween::Kill(a), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_EQ(engine::tween::Complete(TargetId::FromAddress(&key)), 1);
    EXPECT_FLOAT_EQ(keyed, 1.0f);
    EXPECT_FALSE(byKey.IsActive());
    // An empty target matches nothing. It is no wildcard for all tweens, even though moveB is
    // still running.
    EXPECT_EQ(engine::tween::Kill(TargetId()), 0);

    Tween spare = engine::tween::LocalMoveX(b, 1.0f, 1.0f);
    // What is left is moveB and spare, since the others have ended above.
    EXPECT_EQ(engine::tween::KillAll(), 2);
    EXPECT_FALSE(spare.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // 30 + 40 frames pass the full second, so a surviving move would have reached 5.
    Frames(40);
    EXPECT_LT(a.localPosition().y, 5.0f);
    EXPECT_LT(b.localPosition().y, 5.0f);
}

TEST_F(LoopKillTest, CallbacksMayKillAndCreateTweensWhileTweensAdvance) {
    float first = 0.0f;
    float second = 0.0f;
    float third = 0.0f;
    // Declared out here so that the callback can store the handle and the test can inspect it
    // afterwards.
    Tween follower;
    // This runs at frame 6, while tweens are being advanced, and both removes and adds tweens. The
    // new one does not advance in the frame that created it: it starts at frame 7 and ends at
    // frame 12.
    FloatTo(first, 1.0f, 0.1f).OnComplete([&] {
        engine::tween::KillAll();
        follower = FloatTo(third, 1.0f, 0.1f).SetEase(Ease::Linear).OnStart(Mark("follower start"));
    });
    Tween victim = FloatTo(second, 1.0f, 1.0f);
    Frames(6);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(follower.IsActive());
    EXPECT_FLOAT_EQ(third, 0.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(third, 1.0f);
    EXPECT_EQ(journal, (Strings{"follower start@7"}));
}

TEST_F(LoopKillTest, DestroyedTargetsStopTheirTweensSilently) {
    engine::core::LogCapture log;
    engine::core::GameObject& moving = engine::core::GameObject::Create("moving");
    engine::core::GameObject& holder = engine::core::GameObject::Create("holder");
    engine::core::GameObject& inSequence = engine::core::GameObject::Create("in sequence");
    float linked = 0.0f;
    float beside = 0.0f;
    Tween move = engine::tween::LocalMoveZ(moving.transform(), 10.0f, 1.0f).OnComplete(Mark("move complete"));
    // A float has no object of its own to watch; the link ties the tween's life to holder.
    Tween value = FloatTo(linked, 1.0f, 1.0f).SetLink(holder).OnKill(Mark("value kill"));
    engine::tween::Sequence sequence =
        engine::tween::NewSequence()
            .Append(FloatTo(beside, 1.0f, 1.0f))
            .Join(engine::tween::Rotate(inSequence.transform(), {0, 90, 0}, 1.0f))
            .OnComplete(Mark("sequence complete"));
    Frames(10);
    engine::core::Destroy(moving);
    engine::core::Destroy(holder);
    engine::core::Destroy(inSequence);
    Frames(60);
    const float frozen = linked;
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_LT(frozen, 1.0f);
    EXPECT_LT(beside, 1.0f);
    // Destroy is called after frame 10 and the kill callback follows in frame 12. Neither
    // completion callback runs, as the tweens were stopped short of their ends.
    EXPECT_EQ(journal, (Strings{"value kill@12"}));
    EXPECT_FALSE(log.Contains("", spdlog::level::warn));
}

// The animated value lives inside a component, so it goes away together with its game object.
struct Box : engine::core::Behaviour {
    float value = 0.0f;
};

TEST_F(LoopKillTest, ATargetDestroyedByACallbackInTheSameFrameIsNeverTouched) {
    engine::core::GameObject& holder = engine::core::GameObject::Create("holder");
    Box& box = holder.AddComponent<Box>();
    engine::tween::Sequence sequence =
        engine::tween::NewSequence()
            .AppendCallback([&holder] { engine::core::DestroyImmediate(holder); })
            .Join(engine::tween::To<float>([&box] { return box.value; }, [&box](float v) { box.value = v; },
                                           1.0f, 1.0f)
                      .SetLink(box))
            .OnKill(Mark("killed"));
    Frames(2);
    EXPECT_FALSE(sequence.IsActive());
    // The callback acts in frame 1 and the sequence is ended in frame 2.
    EXPECT_EQ(journal, (Strings{"killed@2"}));
}

}  // namespace

/*
 * Checks that Animator calls the clip of its current state with the time spent in that state, and
 * how triggers, speed, disabling and the time scale affect that time. The clips are callbacks that
 * record what they receive, so the tests judge the animation by those calls.
 */
#include <engine/core/Animator.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::core {
namespace {

struct Played {
    std::string state;
    float time;
};

// Clips play with the seconds spent in their state; a trigger switches state and restarts the clock;
// disabling freezes the pose; a stopped clock (time scale 0) stops the clips.
TEST(Animator, ClipsFollowStatesTriggersAndTheScaledClock) {
    Engine engine;
    std::vector<Played> played;
    auto& animator = GameObject::Create("rider").AddComponent<Animator>();
    animator.AddState("Ride", [&played](float t) { played.push_back({"Ride", t}); });
    animator.AddState("Win", [&played](float t) { played.push_back({"Win", t}); });
    // The last argument limits the trigger to the Ride state.
    animator.AddTransition("Win", "Win", "Ride");
    // The first state added becomes the current one without a call to Play.
    EXPECT_EQ(animator.currentState(), "Ride");

    engine.Step();
    engine.Step();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_NEAR(played[1].time, 2.0f / 60.0f, 1e-5f);

    animator.SetTrigger("Jump");  // no such trigger: nothing changes
    EXPECT_EQ(animator.currentState(), "Ride");
    animator.SetTrigger("Win");
    EXPECT_EQ(animator.currentState(), "Win");
    // The new state's clip is called with time 0 inside SetTrigger, before another engine step.
    EXPECT_EQ(played.back().state, "Win");
    EXPECT_EQ(played.back().time, 0.0f);
    animator.SetTrigger("Win");  // only from Ride
    engine.Step();
    EXPECT_NEAR(played.back().time, 1.0f / 60.0f, 1e-5f);

    const std::size_t before = played.size();
    animator.SetEnabled(false);
    engine.Step();
    EXPECT_EQ(played.size(), before);
    animator.SetEnabled(true);
    Time::SetTimeScale(0.0f);
    engine.Step();
    // The entry at before - 1 is the last one from before the disabling, so neither the disabled
    // frame nor the stopped one moved the clock.
    EXPECT_EQ(played.back().time, played[before - 1].time);
    // The time scale is static, so it is set back for code that runs later.
    Time::SetTimeScale(1.0f);
}

TEST(Animator, SpeedScalesClipTimeAndUnknownStatesAreRefused) {
    Engine engine;
    float last = -1.0f;
    auto& animator = GameObject::Create("scooter").AddComponent<Animator>();
    animator.AddState("Idle", [&last](float t) { last = t; });
    animator.speed = 2.0f;
    engine.Step();
    // One frame of 1/60 s counts double at speed 2.
    EXPECT_NEAR(last, 2.0f / 60.0f, 1e-5f);
    animator.Play("Missing");
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_FALSE(animator.HasState("Missing"));
    animator.SetFloat("pedal", 1.5f);
    EXPECT_EQ(animator.GetFloat("pedal"), 1.5f);
    // A parameter that was never set reads as 0.
    EXPECT_EQ(animator.GetFloat("other"), 0.0f);
}

}  // namespace
}  // namespace engine::core

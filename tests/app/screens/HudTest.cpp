/*
 * Drives the HUD, its hint cards and its touch pad, then reads the widgets or counts the
 * components created in the ECS world. Data flows both ways: bus signals change texts, gauges and
 * hints, while mouse, keys and pointer calls turn into press, release, swipe and drag components.
 * Screens merely request a game stage, and a test calls ApplyStage() to take up that request.
 * Animated values need Step() to move, so the frame counts belong to the checks.
 */
#include "ScreensFixture.h"

#include <engine/tween/Tweens.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace doorzone::testing {
namespace {

class HudTest : public ScreensFixture {
  protected:
    HUDView& Hud() { return Resolve<HUDView>(); }
    std::string Text(engine::core::Ref<engine::ui::Text>& text) { return text->text(); }
    float DollarScale() { return Hud().dollar->transform().localScale().x; }
};

TEST_F(HudTest, ShowsTheLevelNumberFromOneAndTheLevelsMoneyOnEachShow) {
    // The display adds one to the stored level. For the largest 32-bit level, 2147483647, the
    // expected "2147483648" no longer fits 32 bits, so the addition has to be done in a wider
    // type.
    for (const auto& [level, shown] : {std::pair{0, "1"}, std::pair{4, "5"},
                                       std::pair{std::numeric_limits<std::int32_t>::max(), "2147483648"}}) {
        SCOPED_TRACE(level);
        PlayerData().Level = level;
        world_.GetOrAdd<MoneyComponent>(player_).Value = 0;
        Ride();
        // "GetType" is the name the stack reports for the HUD window.
        EXPECT_EQ(TopName(), "GetType");
        EXPECT_EQ(Text(Hud().level2), shown);
        EXPECT_EQ(Text(Hud().money2), "0");
        EXPECT_EQ(Text(Hud().speed2), "10") << "the rider's speed until the first signal";
        Bus().Fire(SignalSpeed{23});
        Bus().Fire(SignalUpdateMoney{15});
        EXPECT_EQ(Text(Hud().speed2), "23");
        EXPECT_EQ(Text(Hud().money2), "15");
        // Empties the window stack, so that the next Ride() opens the HUD again and its show code
        // runs for the new level.
        LocalStack().Reset();
    }
}

TEST_F(HudTest, FadesInOnShowAndShowsTheRunningMoneyAfterTheMenu) {
    Ride();
    Step(30);
    EXPECT_FLOAT_EQ(Hud().canvasGroup->alpha(), 1.0f);
    // Changed straight in the component without a signal, so the "40" seen later can only come
    // from the HUD reading the money again when it is shown.
    world_.GetOrAdd<MoneyComponent>(player_).Value = 40;
    SimpleUi::OpenWindow<InGameMenuWindow>(Bus());
    EXPECT_FALSE(Hud().gameObject().activeSelf());
    Resolve<InGameMenuViewController>().Continue();
    EXPECT_EQ(TopName(), "GetType");
    EXPECT_EQ(Text(Hud().money2), "40");
    Step(30);
    EXPECT_FLOAT_EQ(Hud().canvasGroup->alpha(), 1.0f) << "the hide fade frozen by the pause must not win";
}

TEST_F(HudTest, MoneyPulsesTheDollarOutAndBackEvenWhenPickUpsComeQuickly) {
    Ride();
    Bus().Fire(SignalUpdateMoney{5});
    Step(12);
    EXPECT_NEAR(DollarScale(), 1.5f, 1e-3f);
    // A second pick-up at the peak of the first pulse. Six frames later the icon is still
    // enlarged, and after 24 it is back at 1, so overlapping pulses don't leave it at a wrong
    // size.
    Bus().Fire(SignalUpdateMoney{10});
    Step(6);
    EXPECT_GT(DollarScale(), 1.0f);
    Step(18);
    EXPECT_NEAR(DollarScale(), 1.0f, 1e-4f);
    EXPECT_EQ(Text(Hud().money2), "10");
}

// A press shows in the HUD: the readout pulses when the speed rises (never on the decay) and the gauge
// moves with the speed from the lowest (empty) to the top speed (full).
TEST_F(HudTest, ARisingSpeedPulsesTheReadoutAndTheGaugeFollowsTheSpeed) {
    Ride();
    const auto scale = [this] { return Hud().speed2->transform().localScale().x; };
    const auto gauge = [this] { return Hud().speedFill->anchorMax().x; };
    EXPECT_FLOAT_EQ(gauge(), 0.0f) << "10 is the lowest speed";
    Bus().Fire(SignalSpeed{12});
    Step(3);
    EXPECT_GT(scale(), 1.1f);
    // The gauge is the speed's share of the range from 10 to 50: (12 - 10) / (50 - 10) = 0.05.
    EXPECT_FLOAT_EQ(gauge(), 0.05f);
    Step(12);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    Bus().Fire(SignalSpeed{11});
    Step(3);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f) << "the decay does not pulse";
    Bus().Fire(SignalSpeed{50});
    EXPECT_FLOAT_EQ(gauge(), 1.0f);
    Bus().Fire(SignalSpeed{0});  // a crash
    // Speed 0 lies below the range and would give a negative share, (0 - 10) / 40 = -0.25; the
    // gauge stays at empty instead.
    EXPECT_FLOAT_EQ(gauge(), 0.0f);
}

// A hint card teaches while the ride waits: its hand plays the gesture and the wait counts down to 0 over
// the hint's time (4 s for each card), then the hand rests again.
TEST_F(HudTest, HintCardsAnimateTheGestureAndCountDownTheWait) {
    Ride();
    auto& hints = Resolve<EducationView>().hints;
    // Repeats the signal before every frame, so a card is kept up for the given number of frames.
    // Successive calls for one card add up: 1 + 20 + 100 is 121 frames, about 2 seconds.
    const auto showFor = [this](EEducationType type, int frames) {
        for (int i = 0; i < frames; ++i) {
            Bus().Fire(SignalEducation{type});
            Step();
        }
    };
    showFor(EEducationType::Side, 1);
    EXPECT_EQ(hints[0].waitText->text(), "4");
    const float startX = hints[0].hand->localPosition().x;
    showFor(EEducationType::Side, 20);
    EXPECT_GT(std::abs(hints[0].hand->localPosition().x - startX), 20.0f) << "the hand sweeps";
    showFor(EEducationType::Side, 100);  // 2 s in
    EXPECT_EQ(hints[0].waitText->text(), "2");
    // Half of the 4 seconds has passed; the tolerance absorbs the odd frame.
    EXPECT_NEAR(hints[0].waitFill->anchorMax().x, 0.5f, 0.03f);
    EXPECT_EQ(RequestedStage(), EGameStage::Pause);
    Bus().Fire(SignalEducation{EEducationType::CloseSide});
    Step(5);
    EXPECT_FLOAT_EQ(hints[0].hand->localPosition().x, 0.0f) << "the hand rests once the card is gone";

    showFor(EEducationType::Tap, 10);
    EXPECT_LT(hints[1].hand->localScale().x, 0.99f) << "the hand presses";
    EXPECT_EQ(hints[1].waitText->text(), "4");
    showFor(EEducationType::Tap, 230);
    // 240 frames in total are just about the full 4 seconds, yet the text still reads 1: a
    // remaining fraction of a second is rounded up.
    EXPECT_EQ(hints[1].waitText->text(), "1");
}

TEST_F(HudTest, FlamePulseStartsOnceAndKeepsRunningWhileHidden) {
    Ride();
    auto& flame = Hud().flame->gameObject();
    Bus().Fire(SignalOnFlame{true});
    Bus().Fire(SignalOnFlame{true});
    EXPECT_TRUE(Resolve<HUDViewController>().CanFlame());
    Bus().Fire(SignalOnFlame{false});
    EXPECT_FALSE(flame.activeSelf());
    Step(10);
    // The object is inactive, but its tween is still registered on the transform, so lighting the
    // flame again needs no new pulse.
    EXPECT_TRUE(engine::tween::IsTweening(flame.transform()));
    Bus().Fire(SignalOnFlame{true});
    EXPECT_TRUE(flame.activeSelf());
    // Kill returns how many tweens it stopped, so 1 proves that three "on" signals started a
    // single pulse.
    EXPECT_EQ(engine::tween::Kill(flame.transform()), 1) << "one endless pulse, however often it is lit";
}

TEST_F(HudTest, HintsFollowTheEducationSignals) {
    Ride();
    auto& hints = Resolve<EducationView>().transform();
    struct Row {
        EEducationType value;
        bool sideShown;
        bool tapShown;
        EGameStage requested;
    };
    // The rows build on each other, as the cards keep their state between them. Tap does not hide
    // the side card, and CloseSide then leaves the tap card visible while still requesting Play.
    const Row rows[] = {
        {EEducationType::CloseSide, false, false, EGameStage::Play},
        {EEducationType::Side, true, false, EGameStage::Pause},
        {EEducationType::Tap, true, true, EGameStage::Pause},
        {EEducationType::CloseSide, false, true, EGameStage::Play},
        {EEducationType::CloseTap, false, false, EGameStage::Play},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.value));
        Bus().Fire(SignalEducation{row.value});
        EXPECT_EQ(hints.GetChild(0).gameObject().activeSelf(), row.sideShown);
        EXPECT_EQ(hints.GetChild(1).gameObject().activeSelf(), row.tapShown);
        EXPECT_EQ(RequestedStage(), row.requested);
        ApplyStage();
    }
    Bus().Fire(SignalEducation{static_cast<EEducationType>(9)});
    // The last ApplyStage() in the loop used up the previous request, so an empty value here means
    // that the unknown enum value requested nothing.
    EXPECT_EQ(RequestedStage(), std::nullopt);
}

TEST_F(HudTest, TouchpadDropsPressesReleasesAndSwipesWhileInactiveButNeverDrags) {
    Ride();
    auto& touchpad = Resolve<TouchpadViewController>();
    auto& view = Resolve<TouchpadView>();
    engine::ui::PointerEventData data(engine::ui::EventSystem::current());
    data.position = {120.0f, 300.0f};
    // Differs from the screen position on purpose: the checks show that a drag takes the raycast's
    // world position, while a press takes the screen position.
    data.pointerCurrentRaycast.worldPosition = {7.0f, 8.0f, 0.0f};
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        // Both passes share one world, so leftovers from the active pass would be counted in the
        // inactive one.
        world_.RemoveAll<PointerDownComponent>();
        world_.RemoveAll<PointerUpComponent>();
        world_.RemoveAll<SwipeComponent>();
        world_.RemoveAll<PointerDragComponent>();
        touchpad.SetActive(active);
        view.OnPointerDown(data);
        view.OnPointerUp(data);
        // Calls the detector's callback directly, so no real gesture has to be played for a swipe
        // to the right.
        view._swipeDetector->OnSwipe(SwipeData{true});
        view.OnDrag(data);
        const int expected = active ? 1 : 0;
        EXPECT_EQ(Count<PointerDownComponent>(), expected);
        EXPECT_EQ(Count<PointerUpComponent>(), expected);
        EXPECT_EQ(Count<SwipeComponent>(), expected);
        ASSERT_EQ(Count<PointerDragComponent>(), 1);
        const auto drag = world_.GetFilter<engine::ecs::Inc<PointerDragComponent>>();
        EXPECT_EQ(drag.Get1(0).Position, glm::vec2(7.0f, 8.0f));
        if (active) {
            EXPECT_EQ(world_.GetFilter<engine::ecs::Inc<PointerDownComponent>>().Get1(0).Position,
                      glm::vec2(120.0f, 300.0f));
            EXPECT_TRUE(world_.GetFilter<engine::ecs::Inc<SwipeComponent>>().Get1(0).Value.Direction);
        }
    }
}

TEST_F(HudTest, MousePressesAndDragsReachTheTouchPadOnlyWhileTheHudIsOpen) {
    StartLevel();
    Mouse({270.0f, 600.0f}, true);
    Step(2);
    Mouse({270.0f, 600.0f}, false);
    Step();
    EXPECT_EQ(Count<PointerDownComponent>(), 0) << "the start window is up";

    Resolve<StartToPlayViewController>().StartToPlay();
    Step();
    Mouse({270.0f, 600.0f}, true);
    Step();
    EXPECT_EQ(Count<PointerDownComponent>(), 1);
    // Six moves take the held pointer from x = 270 to 380, a stroke to the right that the release
    // ends; it is expected as one swipe with Direction true.
    for (int x = 280; x <= 380; x += 20) {
        Mouse({static_cast<float>(x), 600.0f});
        Step();
    }
    Mouse({380.0f, 600.0f}, false);
    Step();
    EXPECT_EQ(Count<SwipeComponent>(), 1);
    EXPECT_TRUE(world_.GetFilter<engine::ecs::Inc<SwipeComponent>>().Get1(0).Value.Direction);
    EXPECT_GE(Count<PointerDragComponent>(), 1);
    EXPECT_EQ(Count<PointerUpComponent>(), 1);
}

TEST_F(HudTest, StartButtonOpensTheHudStartsTheRideAndTheFirstLevelsHints) {
    for (const auto& [level, hints] : {std::pair{0, true}, std::pair{3, false}}) {
        SCOPED_TRACE(level);
        PlayerData().Level = level;
        // Set to true first, so that the check after Initialize() can see it being reset.
        PlayerData().isEducationStarted = true;
        Resolve<StartToPlayViewController>().Initialize();
        EXPECT_FALSE(PlayerData().isEducationStarted);
        StartLevel();
        auto& start = Resolve<StartToPlayView>();
        EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(),
                  &start.StartToPlay->gameObject());
        // Return acts on the selected object, which the check above has shown to be the start
        // button, so no click is needed.
        Tap(SDLK_RETURN);
        EXPECT_EQ(TopName(), "GetType");
        EXPECT_FALSE(start.gameObject().activeSelf());
        EXPECT_EQ(RequestedStage(), EGameStage::Play);
        // Only the pass with level 0 expects the hints to start; with level 3 the flag stays
        // false.
        EXPECT_EQ(PlayerData().isEducationStarted, hints);
        ApplyStage();
        LocalStack().Reset();
    }
}

}  // namespace
}  // namespace doorzone::testing

namespace doorzone::testing {
namespace {

TEST_F(HudTest, KeysRideLikeTouches) {
    Ride();
    Tap(SDLK_SPACE);
    EXPECT_EQ(Count<PointerDownComponent>(), 1);
    EXPECT_EQ(Count<PointerUpComponent>(), 1);
    // The left arrow and the D key stand for opposite swipes: the first gives Direction false and
    // the second true.
    Tap(SDLK_LEFT);
    Tap(SDLK_d);
    ASSERT_EQ(Count<SwipeComponent>(), 2);
    const auto swipes = world_.GetFilter<engine::ecs::Inc<SwipeComponent>>();
    EXPECT_FALSE(swipes.Get1(0).Value.Direction);
    EXPECT_TRUE(swipes.Get1(1).Value.Direction);

    // Opening the menu hides the HUD and its touch pad with it, so the count of presses stays at
    // the 1 from the space key.
    SimpleUi::OpenWindow<InGameMenuWindow>(Bus());
    Tap(SDLK_w);
    EXPECT_EQ(Count<PointerDownComponent>(), 1) << "the hidden touch pad hears nothing";
}

}  // namespace
}  // namespace doorzone::testing

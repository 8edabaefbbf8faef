/*
 * Checks toggles, toggle groups, sliders, fades and canvas groups through the same path a player
 * uses: input events go in, frames are stepped, and widget state is read back. Each test gets a
 * fresh canvas filled by MakeToggle, MakeSlider or MakeButton. Listeners are added after the setup
 * whose changes they should not record, so the recorded lists hold just the changes under test.
 */
#include <engine/render/NullRenderer.h>
#include <engine/tween/TweenManager.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Text.h>
#include <engine/ui/Toggle.h>
#include <engine/ui/ToggleGroup.h>
#include <engine/ui/UiObservables.h>
#include <engine/ui/UiTweens.h>

#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

class WidgetsTest : public UiFixture {
protected:
    // The base fixture is constructed first, so the engine exists before the canvas is created.
    WidgetsTest() : canvas_(MakeCanvas()) {}

    Toggle& MakeToggle(const std::string& name, ToggleGroup* group, bool on) {
        auto& object = MakeRect(canvas_.transform(), name, {0, 0}, {40, 40});
        // The object stays inactive while its state and group are set, so the toggle is first
        // enabled with both in place and not as a lone toggle that is off.
        object.SetActive(false);
        object.AddComponent<Image>();
        auto& toggle = object.AddComponent<Toggle>();
        toggle.SetIsOnWithoutNotify(on);
        toggle.SetGroup(group);
        object.SetActive(true);
        return toggle;
    }

    // The handle sits in an area stretched over the slider, and moving its anchors within that
    // area is how the value shows. The limits are set before whole numbers are switched on.
    Slider& MakeSlider(float min, float max, bool whole) {
        auto& object = MakeRect(canvas_.transform(), "Slider", {0, 0}, {200, 20});
        object.AddComponent<Image>();
        auto& area = MakeRect(object.transform(), "Area", {0, 0}, {200, 20});
        area.GetComponent<RectTransform>()->Stretch();
        auto& handle = MakeRect(area.transform(), "Handle", {0, 0}, {20, 0});
        handle.AddComponent<Image>();
        auto& slider = object.AddComponent<Slider>();
        slider.handleRect = handle.GetComponent<RectTransform>();
        slider.SetMinValue(min);
        slider.SetMaxValue(max);
        slider.SetWholeNumbers(whole);
        return slider;
    }

    Canvas& canvas_;
};

TEST_F(WidgetsTest, AToggleGroupKeepsExactlyOneOnUnlessSwitchingOffIsAllowed) {
    auto& groupObject = core::GameObject::Create("Group");
    auto& group = groupObject.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", &group, false);
    Toggle& b = MakeToggle("B", &group, false);
    Toggle& c = MakeToggle("C", &group, false);
    Step();
    EXPECT_TRUE(a.isOn()) << "the first toggle is switched on at start";

    // Added after the first frame, so switching A on at start is not recorded; the single `false`
    // comes from B taking over.
    std::vector<bool> seen;
    a.onValueChanged.Add([&seen](bool on) { seen.push_back(on); });
    b.SetIsOn(true);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    EXPECT_EQ(seen, std::vector<bool>{false});
    b.SetIsOn(false);
    EXPECT_TRUE(b.isOn()) << "the last toggle on cannot be switched off";
    group.allowSwitchOff = true;
    b.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(group.GetFirstActiveToggle(), nullptr);

    c.SetIsOnWithoutNotify(true);
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&c});
    // A leaves and B and C stay, which gives the size of 2 although B is off.
    a.gameObject().SetActive(false);
    EXPECT_EQ(group.toggles().size(), 2u) << "a disabled toggle leaves the group";

    // C belongs to the first group, so another group refuses a notification about it by throwing.
    auto& otherGroup = core::GameObject::Create("Other").AddComponent<ToggleGroup>();
    EXPECT_THROW(otherGroup.NotifyToggleOn(c), std::invalid_argument);
}

TEST_F(WidgetsTest, ClickingAToggleFlipsItAndItsStreamStartsWithTheCurrentState) {
    Toggle& toggle = MakeToggle("Sound", nullptr, true);
    Step();
    std::vector<bool> values;
    // Subscribing delivers the current `true` at once, and two clicks add `false` and `true`. The
    // third click comes after Dispose, so it flips the toggle to off without being recorded.
    rx::Disposable subscription = OnValueChangedAsObservable(toggle).Subscribe([&values](bool on) {
        values.push_back(on);
    });
    Click(Screen({0, 0}));
    Click(Screen({0, 0}));
    subscription.Dispose();
    Click(Screen({0, 0}));
    EXPECT_EQ(values, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(WidgetsTest, SliderValuesClampRoundAndStepWithMoves) {
    Slider& slider = MakeSlider(0.0f, 10.0f, true);
    struct Case {
        float given;
        float held;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The last two cases are
    // clamped to the limits 0 and 10.
    for (const Case c : {Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{-3.0f, 0.0f}, Case{12.0f, 10.0f}}) {
        slider.SetValue(c.given);
        EXPECT_EQ(slider.value(), c.held) << c.given;
    }
    // The loop left the value at 10, so the first 5 is a real change and the second is not.
    std::vector<float> changes;
    slider.onValueChanged.Add([&changes](float v) { changes.push_back(v); });
    slider.SetValue(5.0f);
    slider.SetValue(5.0f);
    EXPECT_EQ(changes, std::vector<float>{5.0f}) << "an equal value changes nothing";

    // Arrow keys reach the slider through the selection. With whole numbers a move is 1, so 5 goes
    // to 6, 7 and back to 6.
    events().SetSelectedGameObject(&slider.gameObject());
    Step();
    Tap(SDLK_RIGHT);
    Tap(SDLK_RIGHT);
    Tap(SDLK_LEFT);
    EXPECT_EQ(slider.value(), 6.0f);
    slider.SetDirection(SliderDirection::RightToLeft);
    Tap(SDLK_RIGHT);
    EXPECT_EQ(slider.value(), 5.0f) << "a reversed slider steps the other way";
    // Reversed, the handle's anchor is one minus the filled share: 1 - 5/10 = 0.5.
    EXPECT_NEAR(slider.handleRect->anchorMin().x, 0.5f, 1e-5f);
}

TEST_F(WidgetsTest, PressingASliderJumpsTheValueAndDraggingFollowsThePointer) {
    Slider& slider = MakeSlider(0.0f, 1.0f, false);
    Step();
    // The slider spans -100 to 100 around the centre, so 50 gives (50 + 100) / 200 = 0.75.
    MouseButton(Screen({50, 0}), true);  // three quarters along
    Step();
    EXPECT_NEAR(slider.value(), 0.75f, 1e-3f);
    MouseMove(Screen({-90, 0}));
    Step();
    // This point lies outside both slider and screen, yet the held drag still follows it and the
    // value stops at the minimum.
    MouseMove(Screen({-500, 0}));
    Step();
    EXPECT_NEAR(slider.value(), 0.0f, 1e-3f) << "clamped at the start";
    MouseButton(Screen({-500, 0}), false);
    Step();
}

TEST_F(WidgetsTest, FadesAndGroupInteractionShowOnTheGraphics) {
    tween::TweenManager tweens(engine_);
    Button& button = MakeButton(canvas_.transform(), "Go", {0, 0});
    auto& group = button.gameObject().AddComponent<CanvasGroup>();
    Step();
    group.SetInteractable(false);
    Step(10);
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(button.targetGraphic->tint(), button.colors.disabledColor);

    // The two fades act on separate values: the graphic keeps its own alpha of 0.5 even when the
    // group's alpha reaches 0.
    Fade(group, 0.0f, 0.5f);
    Fade(*button.targetGraphic, 0.5f, 0.5f);
    // Forty frames outlast both half-second fades, so the end values can be compared.
    Step(40);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(button.targetGraphic->alpha(), 0.5f);
    DestroyImmediate(button.gameObject());
    Step(2);  // tweens of a destroyed target stop quietly
}

}  // namespace
}  // namespace engine::ui::testing

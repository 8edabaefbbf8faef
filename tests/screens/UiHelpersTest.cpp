/*
 * Checks the screens' widgets and helpers against a headless engine: centring a scroll view on an
 * item, a toggle's value stream, and a switcher that wraps around. Each test builds its own
 * objects under the fixture's canvas, drives them through their public calls and reads the outcome
 * from positions, texts or a vector that a callback fills. The scroll test also runs frames
 * between changing the layout and measuring it, while the other two expect their results at once.
 */
#include <gtest/gtest.h>

#include <screens/common/CustomUIComponentExtensions.h>
#include <screens/common/UiExtensions.h>
#include <screens/hud/Switcher.h>

#include <simpleui/CustomToggle.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/tween/TweenManager.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Text.h>

#include <vector>

#include <test_support/HeadlessEngine.h>

namespace doorzone::testing {
namespace {

// A headless engine with tweens, an event system and one canvas: the screens' own widgets and helpers need no
// window of the game.
class ScreenWidgetsTest : public ::testing::Test {
  protected:
    ScreenWidgetsTest() {
        engine::core::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        canvas_.AddComponent<engine::ui::RectTransform>().SetSizeDelta({540.0f, 960.0f});
        canvas_.AddComponent<engine::ui::Canvas>();
    }

    void Step(int frames = 1) { test::Frames(engine_, frames); }

    // The engine is declared first because the tween manager takes it in its constructor. Members
    // are destroyed in reverse order, so the engine also outlives the manager.
    engine::core::Engine engine_;
    engine::tween::TweenManager tweens_{engine_};
    engine::core::GameObject& canvas_ = engine::core::GameObject::Create("Canvas");
};

// The numbers are chosen so that 1000 units of content stay hidden: 1400 of content in a view of
// 400. The second half shrinks the content below the view, where there is nothing to scroll.
TEST_F(ScreenWidgetsTest, ScrollToCenterCentresTheTargetAndLeavesContentThatFitsAlone) {
    using namespace engine::ui;
    auto& scrollObject = engine::core::GameObject::Create("Scroll", &canvas_.transform());
    auto& viewRect = scrollObject.AddComponent<RectTransform>();
    viewRect.SetSizeDelta({300.0f, 400.0f});
    auto& scroll = scrollObject.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    auto& contentObject = engine::core::GameObject::Create("Content", &scrollObject.transform());
    auto& content = contentObject.AddComponent<RectTransform>();
    content.SetSizeDelta({300.0f, 1400.0f});
    scroll.content = content;
    auto& item =
        engine::core::GameObject::Create("Item", &contentObject.transform()).AddComponent<RectTransform>();
    item.SetSizeDelta({300.0f, 100.0f});
    // 300 above the content's middle, so centring it needs a position of 0.8, well inside the
    // range and not clamped at an end.
    item.SetAnchoredPosition({0.0f, 300.0f});
    Step();
    scroll.SetVerticalNormalizedPosition(0.5f);
    Step();

    // At position 0.5 the two middles coincide and the item sits 300 above the view's centre. The
    // distance is therefore 0 - 300 = -300, and -300 / 1000 gives the -0.3 expected below.
    const float distance =
        viewRect.rect().Center().y - UiExtensions::TransformBoundsTo(&item, viewRect.transform()).center().y;
    EXPECT_NEAR(UiExtensions::NormalizeScrollDistance(scroll, 1, distance), -0.3f, 1e-4f);
    UiExtensions::ScrollToCenter(scroll, item, 0.0f);
    Step(2);
    EXPECT_NEAR(UiExtensions::TransformBoundsTo(&item, viewRect.transform()).center().y,
                viewRect.rect().Center().y, 0.5f);

    // A null target is accepted and gives bounds of zero size.
    const UiExtensions::Bounds none = UiExtensions::TransformBoundsTo(nullptr, viewRect.transform());
    EXPECT_EQ(none.size(), glm::vec3(0.0f));

    content.SetSizeDelta({300.0f, 300.0f});
    Step();
    const float before = scroll.verticalNormalizedPosition();
    // Content of 300 in a view of 400 would make the divisor -100; the helper answers exactly 0
    // instead, whatever the distance.
    EXPECT_EQ(UiExtensions::NormalizeScrollDistance(scroll, 1, 120.0f), 0.0f);
    UiExtensions::ScrollToCenter(scroll, item, 0.0f);
    Step(2);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), before);
}

TEST_F(ScreenWidgetsTest, ToggleStreamGivesTheCurrentStateFirst) {
    auto& object = engine::core::GameObject::Create("Toggle", &canvas_.transform());
    object.AddComponent<engine::ui::RectTransform>();
    auto& toggle = object.AddComponent<SimpleUi::CustomToggle>();
    toggle.SetIsOn(true);
    // Declared before the subscription, whose callback holds a reference to it, so that it is
    // destroyed after the subscription.
    std::vector<bool> seen;
    auto subscription = CustomUIComponentExtensions::OnValueChangedAsObservable(toggle).Subscribe(
        [&seen](bool value) { seen.push_back(value); });
    toggle.SetIsOn(false);
    // The change after this must not reach the callback, which leaves two entries: the true given
    // on subscribing and the false set later.
    subscription.Dispose();
    toggle.SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ScreenWidgetsTest, SwitcherWrapsAtBothEnds) {
    auto& object = engine::core::GameObject::Create("Switcher", &canvas_.transform());
    object.AddComponent<engine::ui::RectTransform>();
    auto& text =
        engine::core::GameObject::Create("State", &object.transform()).AddComponent<engine::ui::Text>();
    // The object stays inactive while the switcher is added, so that its text field is assigned
    // before the component becomes active.
    object.SetActive(false);
    auto& switcher = object.AddComponent<Switcher>();
    switcher.textState = text;
    object.SetActive(true);
    std::vector<int> changes;
    // Setup shows the state at index 0 without reporting it: the recorded changes begin with the 2
    // from the first Previous.
    switcher.Setup({"A", "B", "C"}, 0, [&changes](int index) { changes.push_back(index); });
    EXPECT_EQ(text.text(), "A");
    switcher.Previous();
    EXPECT_EQ(text.text(), "C");
    switcher.Next();
    EXPECT_EQ(text.text(), "A");
    engine::ui::AxisEventData move(engine::ui::EventSystem::current());
    // Right acts as Next and moves from 0 to 1. Up adds no entry, so the list ends at 2, 0, 1.
    move.moveDir = engine::ui::MoveDirection::Right;
    switcher.OnMove(move);
    move.moveDir = engine::ui::MoveDirection::Up;
    switcher.OnMove(move);
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));
}

}  // namespace
}  // namespace doorzone::testing

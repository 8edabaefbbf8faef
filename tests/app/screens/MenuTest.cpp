#include "ScreensFixture.h"

#include <screens/common/CustomUIComponentExtensions.h>
#include <screens/common/UiExtensions.h>
#include <screens/hud/Switcher.h>

#include <persistence/StoredFileProblems.h>

#include <engine/ui/ScrollRect.h>

#include <simpleui/CustomToggle.h>
#include <simpleui/ISelectableMapper.h>

namespace doorzone::testing {
namespace {

class MenuTest : public ScreensFixture {
  protected:
    void Ask(std::function<void(bool)> action) {
        UiExtensions::OpenQuestionPopUp(Bus(), "Leave the level?", std::move(action));
    }
    // The popup's fade in and its input delay.
    void WaitForPopUp() { Step(31); }
    void WaitForAnswer() { Step(13); }
};

TEST_F(MenuTest, SplashAsksForTheMainMenuAsSoonAsItsContextStarts) {
    EXPECT_EQ(loadsAtStart_, std::vector<std::string>{"MainMenu"});
}

TEST_F(MenuTest, MainMenuCannotBeClosedAndItsPlayButtonIsSelectedAndLoadsTheLevelOnce) {
    SimpleUi::OpenWindow<MainMenuWindow>(Bus());
    auto& view = Resolve<MainMenuView>();
    EXPECT_EQ(Resolve<SimpleUi::ISelectableMapper>().Get("MainMenu"), view.NewGame.Get());
    EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &view.NewGame->gameObject());
    SimpleUi::BackWindow(Bus());
    EXPECT_EQ(TopName(), "MainMenu");
    Tap(SDLK_RETURN);
    view.NewGame->Press();
    EXPECT_EQ(loader_.loads, std::vector<std::string>{"Game"});
}

TEST_F(MenuTest, MainMenuTellsThePlayerWhenSavedDataCouldNotBeRead) {
    for (const bool unreadable : {true, false}) {
        SCOPED_TRACE(unreadable);
        StoredFileProblems::Clear();
        if (unreadable) {
            StoredFileProblems::Report("/data/commonPlayerData");
        }
        SimpleUi::OpenWindow<MainMenuWindow>(Bus());
        auto& view = Resolve<MainMenuView>();
        EXPECT_EQ(view.StorageNotice->activeSelf(), unreadable);
        if (unreadable) {
            EXPECT_EQ(view.StorageNoticeText->text(), MainMenuViewController::kStorageNotice);
        }
    }
    StoredFileProblems::Clear();
}

TEST_F(MenuTest, QuestionAnswersReachTheCallbackOnceBeforeThePopUpCloses) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        SimpleUi::OpenWindow<MainMenuWindow>(Bus());
        std::vector<bool> answers;
        std::string topAtAnswer;
        Ask([&](bool answer) {
            answers.push_back(answer);
            topAtAnswer = TopName();
        });
        auto& popup = Resolve<ConsentPopUpTarget>();
        EXPECT_EQ(TopName(), "ConsentPopUp");
        EXPECT_EQ(popup.Title->text(), "Leave the level?");
        EXPECT_TRUE(popup.blockMouse->activeSelf());
        WaitForPopUp();
        EXPECT_FALSE(popup.blockMouse->activeSelf());
        EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &popup.No->gameObject())
            << "the safe answer has the focus";
        (yes ? popup.Yes : popup.No)->Press();
        (yes ? popup.No : popup.Yes)->Press();
        WaitForAnswer();
        EXPECT_EQ(answers, std::vector<bool>{yes});
        EXPECT_EQ(topAtAnswer, "ConsentPopUp");
        EXPECT_EQ(TopName(), "MainMenu");
        LocalStack().Reset();
    }
}

TEST_F(MenuTest, BackIsRefusedUntilTheFirstAnswerAndAQuestionNeedsNoCallback) {
    SimpleUi::OpenWindow<GameHudWindow>(Bus());
    Ask(nullptr);
    WaitForPopUp();
    Tap(SDLK_ESCAPE);
    SimpleUi::BackWindow(Bus());
    EXPECT_EQ(TopName(), "ConsentPopUp");
    Resolve<ConsentPopUpViewController>().Confirm(true);
    WaitForAnswer();
    EXPECT_EQ(TopName(), "GetType");

    Ask(nullptr);
    WaitForPopUp();
    SimpleUi::BackWindow(Bus());
    EXPECT_EQ(TopName(), "GetType") << "a later question no longer refuses going back";
}

TEST_F(MenuTest, BackKeyOpensTheMenuWhileRidingContinuesFromItAndLeavesOtherWindowsAlone) {
    Ride();
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(TopName(), "InGameMenu");
    EXPECT_TRUE(Resolve<IPauseService>().IsPaused());
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(TopName(), "GetType");
    EXPECT_FALSE(Resolve<IPauseService>().IsPaused());

    SimpleUi::OpenWindow<FailWindow>(Bus());
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(TopName(), "Fail") << "a finished level has nothing to go back to";

    SimpleUi::OpenWindow<BlackScreenWindow>(Bus(), SimpleUi::EWindowLayer::Project);
    LocalStack().Reset();
    SimpleUi::OpenWindow<GameHudWindow>(Bus());
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(TopName(), "GetType") << "nothing reacts behind the black screen";
}

TEST_F(MenuTest, AHiddenWindowPausesTheRideInTheMenuAndNeverClosesIt) {
    const auto hide = [this] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_HIDDEN;
        input_.state().HandleEvent(e);
        Step();
    };
    Ride();
    hide();
    EXPECT_EQ(TopName(), "InGameMenu");
    EXPECT_TRUE(Resolve<IPauseService>().IsPaused());
    hide();
    EXPECT_EQ(TopName(), "InGameMenu") << "hidden again, the menu stays";

    LocalStack().Reset();
    SimpleUi::OpenWindow<FailWindow>(Bus());
    hide();
    EXPECT_EQ(TopName(), "Fail");
}

TEST_F(MenuTest, ScrollToCenterCentresTheTargetAndLeavesContentThatFitsAlone) {
    using namespace engine::ui;
    auto& scrollObject = engine::core::GameObject::Create("Scroll", &canvas_->transform());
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
    item.SetAnchoredPosition({0.0f, 300.0f});
    Step();
    scroll.SetVerticalNormalizedPosition(0.5f);
    Step();

    const float distance =
        viewRect.rect().Center().y - UiExtensions::TransformBoundsTo(&item, viewRect.transform()).center().y;
    EXPECT_NEAR(UiExtensions::NormalizeScrollDistance(scroll, 1, distance), -0.3f, 1e-4f);
    UiExtensions::ScrollToCenter(scroll, item, 0.0f);
    Step(2);
    EXPECT_NEAR(UiExtensions::TransformBoundsTo(&item, viewRect.transform()).center().y,
                viewRect.rect().Center().y, 0.5f);

    const UiExtensions::Bounds none = UiExtensions::TransformBoundsTo(nullptr, viewRect.transform());
    EXPECT_EQ(none.size(), glm::vec3(0.0f));

    content.SetSizeDelta({300.0f, 300.0f});
    Step();
    const float before = scroll.verticalNormalizedPosition();
    EXPECT_EQ(UiExtensions::NormalizeScrollDistance(scroll, 1, 120.0f), 0.0f);
    UiExtensions::ScrollToCenter(scroll, item, 0.0f);
    Step(2);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), before);
}

TEST_F(MenuTest, ToggleStreamGivesTheCurrentStateFirst) {
    auto& object = engine::core::GameObject::Create("Toggle", &canvas_->transform());
    object.AddComponent<engine::ui::RectTransform>();
    auto& toggle = object.AddComponent<SimpleUi::CustomToggle>();
    toggle.SetIsOn(true);
    std::vector<bool> seen;
    auto subscription = CustomUIComponentExtensions::OnValueChangedAsObservable(toggle).Subscribe(
        [&seen](bool value) { seen.push_back(value); });
    toggle.SetIsOn(false);
    subscription.Dispose();
    toggle.SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(MenuTest, SwitcherWrapsAtBothEnds) {
    auto& object = engine::core::GameObject::Create("Switcher", &canvas_->transform());
    object.AddComponent<engine::ui::RectTransform>();
    auto& text =
        engine::core::GameObject::Create("State", &object.transform()).AddComponent<engine::ui::Text>();
    object.SetActive(false);
    auto& switcher = object.AddComponent<Switcher>();
    switcher.textState = text;
    object.SetActive(true);
    std::vector<int> changes;
    switcher.Setup({"A", "B", "C"}, 0, [&changes](int index) { changes.push_back(index); });
    EXPECT_EQ(text.text(), "A");
    switcher.Previous();
    EXPECT_EQ(text.text(), "C");
    switcher.Next();
    EXPECT_EQ(text.text(), "A");
    engine::ui::AxisEventData move(engine::ui::EventSystem::current());
    move.moveDir = engine::ui::MoveDirection::Right;
    switcher.OnMove(move);
    move.moveDir = engine::ui::MoveDirection::Up;
    switcher.OnMove(move);
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));
}

TEST_F(MenuTest, FocusLiftsObjectsAboveTheBackdropAndTheLastUnfocusHidesIt) {
    auto& focus = Resolve<FocusViewController>();
    auto& view = Resolve<FocusView>();
    EXPECT_FALSE(view.gameObject().activeSelf());
    auto& a = engine::core::GameObject::Create("A", &canvas_->transform());
    auto& b = engine::core::GameObject::Create("B", &canvas_->transform());
    int done = 0;
    focus.Focus(a, [&done] { ++done; });
    focus.Focus(b, [&done] { ++done; });
    Step(12);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(view.image->alpha(), FocusView::kFocusAlpha, 1e-4f);
    EXPECT_EQ(a.GetComponent<engine::ui::Canvas>()->sortingOrder(), 2);
    EXPECT_EQ(b.GetComponent<engine::ui::Canvas>()->sortingOrder(), 3);
    focus.UnfocusAll();
    Step();
    EXPECT_EQ(a.GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_TRUE(view.gameObject().activeSelf());
    Step(12);
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_EQ(focus.FocusedCount(), 0u);
}

}  // namespace
}  // namespace doorzone::testing

namespace doorzone::testing {
namespace {

TEST_F(MenuTest, ArrowKeysWalkTheMenuButtonsAndEnterPressesTheSelectedOne) {
    Ride();
    SimpleUi::OpenWindow<InGameMenuWindow>(Bus());
    auto& menu = Resolve<InGameMenuView>();
    EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &menu.GoMenu->gameObject());
    for (int i = 0; i < 4 && engine::ui::EventSystem::current()->currentSelectedGameObject() !=
                                 &menu.SaveGame->gameObject();
         ++i) {
        Tap(SDLK_UP);
    }
    ASSERT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &menu.SaveGame->gameObject());
    Tap(SDLK_RETURN);
    EXPECT_EQ(Count<SaveGameEventComponent>(), 1);
    Tap(SDLK_UP);
    EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &menu.Continue->gameObject());
    Tap(SDLK_RETURN);
    EXPECT_EQ(TopName(), "GetType");
}

}  // namespace
}  // namespace doorzone::testing

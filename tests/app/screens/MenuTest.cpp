/*
 * Checks how the player moves between windows: the splash and main menu, the yes/no question, the
 * back key, a hidden application window, the focus backdrop and keyboard navigation. Input goes in
 * as SDL events through the fixture and takes effect as frames are stepped, or a button or
 * controller is called directly; results are read mainly from the name of the top Local window,
 * the selected object and the recorded scene loads. Fades and input delays take frames, so the
 * waits between an action and its check matter. The window name "GetType" is the one the ride's
 * HUD reports.
 */
#include "ScreensFixture.h"

#include <screens/common/UiExtensions.h>

#include <persistence/StoredFileProblems.h>

#include <simpleui/ISelectableMapper.h>

namespace doorzone::testing {
namespace {

class MenuTest : public ScreensFixture {
  protected:
    // The action may be null; the question then closes without telling anyone the answer.
    void Ask(std::function<void(bool)> action) {
        UiExtensions::OpenQuestionPopUp(Bus(), "Leave the level?", std::move(action));
    }
    // The popup's fade in and its input delay.
    void WaitForPopUp() { Step(31); }
    // Covers the time between a button press and the popup leaving the stack.
    void WaitForAnswer() { Step(13); }
};

TEST_F(MenuTest, SplashAsksForTheMainMenuAsSoonAsItsContextStarts) {
    // SetUp copies the start-up loads here before clearing the loader, so the splash's request
    // does not mix with loads caused by a test.
    EXPECT_EQ(loadsAtStart_, std::vector<std::string>{"MainMenu"});
}

TEST_F(MenuTest, MainMenuCannotBeClosedAndItsPlayButtonIsSelectedAndLoadsTheLevelOnce) {
    SimpleUi::OpenWindow<MainMenuWindow>(Bus());
    auto& view = Resolve<MainMenuView>();
    EXPECT_EQ(Resolve<SimpleUi::ISelectableMapper>().Get("MainMenu"), view.NewGame.Get());
    EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &view.NewGame->gameObject());
    // The main menu refuses to go back, so it stays on top and the key press below still reaches
    // its button.
    SimpleUi::BackWindow(Bus());
    EXPECT_EQ(TopName(), "MainMenu");
    Tap(SDLK_RETURN);
    // Enter has already pressed the selected button, so this is the second press and must not add
    // another load.
    view.NewGame->Press();
    EXPECT_EQ(loader_.loads, std::vector<std::string>{"Game"});
}

TEST_F(MenuTest, MainMenuTellsThePlayerWhenSavedDataCouldNotBeRead) {
    // The unreadable case comes first and the stack is not reset between passes, so the second
    // pass also checks that reopening the menu takes the notice down.
    for (const bool unreadable : {true, false}) {
        SCOPED_TRACE(unreadable);
        // The problem list is static and outlives a test. It is cleared before each pass and once
        // more after the loop, so no report leaks into other tests.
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
        // The callback records which window is on top while it runs. It captures locals by
        // reference, so the popup has to be finished with them before the pass ends.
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
        // Both buttons were pressed, the opposite one second. Only the first may count, so the yes
        // pass expects exactly one true and the no pass exactly one false.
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
    // Going back is tried by key and by signal, and the unanswered popup must withstand both.
    Tap(SDLK_ESCAPE);
    SimpleUi::BackWindow(Bus());
    EXPECT_EQ(TopName(), "ConsentPopUp");
    // The first answer, whichever it is, lifts the refusal for later questions in the same scene,
    // as the second half shows.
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
    // Resets only the Local stack, which removes the fail window. The black screen lives on the
    // Project stack and stays open, so the HUD is on top locally and Escape must still do nothing.
    LocalStack().Reset();
    SimpleUi::OpenWindow<GameHudWindow>(Bus());
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(TopName(), "GetType") << "nothing reacts behind the black screen";
}

TEST_F(MenuTest, AHiddenWindowPausesTheRideInTheMenuAndNeverClosesIt) {
    // Feeds the event SDL sends when the window is hidden, then steps a frame so that it is
    // handled.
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
    // Unlike a second Escape, a second hide must not act as a toggle and resume the ride.
    hide();
    EXPECT_EQ(TopName(), "InGameMenu") << "hidden again, the menu stays";

    LocalStack().Reset();
    SimpleUi::OpenWindow<FailWindow>(Bus());
    hide();
    EXPECT_EQ(TopName(), "Fail");
}

TEST_F(MenuTest, FocusLiftsObjectsAboveTheBackdropAndTheLastUnfocusHidesIt) {
    auto& focus = Resolve<FocusViewController>();
    auto& view = Resolve<FocusView>();
    EXPECT_FALSE(view.gameObject().activeSelf());
    auto& a = engine::core::GameObject::Create("A", &canvas_->transform());
    auto& b = engine::core::GameObject::Create("B", &canvas_->transform());
    int done = 0;
    // Both objects are focused before a frame passes, and only one of the two callbacks has run
    // after the fade. Sorting orders follow the order of the calls: 2 for the first object, 3 for
    // the second.
    focus.Focus(a, [&done] { ++done; });
    focus.Focus(b, [&done] { ++done; });
    Step(12);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(view.image->alpha(), FocusView::kFocusAlpha, 1e-4f);
    EXPECT_EQ(a.GetComponent<engine::ui::Canvas>()->sortingOrder(), 2);
    EXPECT_EQ(b.GetComponent<engine::ui::Canvas>()->sortingOrder(), 3);
    focus.UnfocusAll();
    // One frame after UnfocusAll the added canvases are gone, but the backdrop is still active
    // because it is fading out. It is deactivated only at the end of the fade.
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
    // Walks up until SaveGame is selected. The limit of four taps ends the loop if the button
    // cannot be reached, and the assertion below then reports it.
    for (int i = 0; i < 4 && engine::ui::EventSystem::current()->currentSelectedGameObject() !=
                                 &menu.SaveGame->gameObject();
         ++i) {
        Tap(SDLK_UP);
    }
    ASSERT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &menu.SaveGame->gameObject());
    Tap(SDLK_RETURN);
    // No save system runs in this test, so the event component stays in the world and can be
    // counted.
    EXPECT_EQ(Count<SaveGameEventComponent>(), 1);
    Tap(SDLK_UP);
    EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &menu.Continue->gameObject());
    Tap(SDLK_RETURN);
    EXPECT_EQ(TopName(), "GetType");
}

}  // namespace
}  // namespace doorzone::testing

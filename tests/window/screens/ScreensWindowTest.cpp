/*
 * Drives the game's screens as a player would: SDL mouse and key events are queued on a hidden
 * window, frames are stepped, and the outcome is read from the window stacks, the labels, the
 * requested stage or scene, and the drawn pixels. The fixture adds a window, a GL renderer and a
 * scene renderer to the base screens fixture. An event takes effect only when frames are stepped
 * after it, and a pixel check sees the last frame drawn, so tests step before they look. Waits are
 * counted in frames, 60 to the second.
 */
#include "../../app/screens/ScreensFixture.h"

#include <content/screens/UiPalette.h>

#include <screens/common/UiExtensions.h>

#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/systems/MoveSideSystem.h>
#include <ecs/game/views/PlayerView.h>

#include <persistence/SaveGameSystem.h>

#include <engine/ecs/SystemGroup.h>
#include <engine/render/GlRenderer.h>
#include <engine/render/SceneRenderer.h>
#include <engine/render/Window.h>

#include <SDL.h>

#include <test_support/Display.h>
#include <test_support/PixelChecks.h>
#include <test_support/SdlInput.h>
#include <test_support/WindowEvents.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace doorzone::testing {
namespace {

using engine::render::Color;

// The screens in a real window: SDL events pumped into the input, the UI drawn by the GL renderer.
class ScreensWindowTest : public ScreensFixture {
  protected:
    // The renderer is made current and the input gets its screen size before the base SetUp runs,
    // so whatever that builds finds both in place. On a skip window_ stays null, which TearDown
    // relies on.
    void SetUp() override {
        if (!doorzone::test::HasDisplay()) {
            GTEST_SKIP() << "no display; run under xvfb-run";
        }
        window_ = std::make_unique<engine::render::Window>(doorzone::test::HiddenWindow());
        renderer_ = std::make_unique<engine::render::GlRenderer>(*window_);
        engine::render::Renderer::SetCurrent(renderer_.get());
        input_.state().SetScreenSize(window_->Size().x, window_->Size().y);
        doorzone::test::PumpEventsInto(engine_, *window_, input_.state());
        sceneRenderer_ = std::make_unique<engine::render::SceneRenderer>(engine_);
        ScreensFixture::SetUp();
    }

    void TearDown() override {
        // GoogleTest calls TearDown after a skipped SetUp too, and then there is nothing to take
        // down.
        if (!window_) {
            return;
        }
        // Undoes SetUp backwards: the base goes while the renderer is still current, the current
        // pointer is cleared before the renderer it refers to is freed, and the window goes last
        // because the renderer was built on it.
        ScreensFixture::TearDown();
        sceneRenderer_.reset();
        engine::render::Renderer::SetCurrent(nullptr);
        renderer_.reset();
        window_.reset();
    }

    float Height() const { return static_cast<float>(window_->Size().y); }

    // The window point (top-left origin) at the centre of a UI element.
    glm::vec2 WindowPoint(engine::ui::RectTransform& rect) {
        // Corners 0 and 2 are opposite, so their mean is the centre. UI y grows upwards and window
        // y downwards, hence the flip: in a window 960 high, a centre at y 240 becomes 720.
        const auto corners = rect.GetWorldCorners();
        const glm::vec3 center = (corners[0] + corners[2]) * 0.5f;
        return {center.x, Height() - center.y};
    }
    glm::vec2 WindowPoint(engine::core::Behaviour& widget) {
        return WindowPoint(*widget.gameObject().GetComponent<engine::ui::RectTransform>());
    }

    // A failed ASSERT leaves this helper only; the test that called it carries on with the failure
    // recorded.
    void PushMouse(Uint32 type, glm::vec2 at) {
        ASSERT_TRUE(doorzone::test::PushMouse(window_->Id(), type, at)) << SDL_GetError();
    }
    void PushKey(SDL_Keycode key, bool down) {
        ASSERT_TRUE(doorzone::test::PushKey(window_->Id(), key, down)) << SDL_GetError();
    }
    void ClickOn(engine::core::Behaviour& widget) {
        // Worked out once, before the first step, so the widget must not move during the click.
        // Motion, press and release each get a step of their own, so the input sees them as
        // separate changes.
        const glm::vec2 at = WindowPoint(widget);
        PushMouse(SDL_MOUSEMOTION, at);
        Step();
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Step();
        PushMouse(SDL_MOUSEBUTTONUP, at);
        Step();
    }
    void PressKey(SDL_Keycode key) {
        PushKey(key, true);
        Step();
        PushKey(key, false);
        Step();
    }

    Color PixelAt(glm::vec2 at) {
        const auto image = renderer_->ReadPixels();
        EXPECT_TRUE(image.has_value());
        if (!image) {
            // The failure is already recorded; a plain colour lets the caller finish instead of
            // reading an empty optional.
            return Color{0.0f};
        }
        return doorzone::test::PixelChecks{*image, renderer_->PixelScale()}.At(at.x, at.y);
    }
    static bool Near(Color a, Color b, float tolerance = 0.05f) {
        return doorzone::test::Near(a, b, tolerance);
    }
    // Saves the last frame beside the test for a person to look at.
    void Screenshot(const std::string& name) {
        // A relative path, so the folder appears in the directory the test is run from.
        const auto dir = std::filesystem::path("screenshots");
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer_->SaveScreenshot((dir / (name + ".png")).string()));
    }
    // The colour a face of `color` shows through the given button's face.
    void ExpectFace(SimpleUi::CustomButton& button, Color color) {
        // Samples 0.3 of the height above the centre, where a label in the middle does not cover
        // the face. For a button 100 high that is 30 above the centre and 20 inside the top edge;
        // the offset is negative because window y grows downwards.
        const Color seen = PixelAt(
            WindowPoint(button) +
            glm::vec2{0.0f,
                      -button.gameObject().GetComponent<engine::ui::RectTransform>()->rect().height * 0.3f});
        EXPECT_TRUE(Near(seen, color))
            << button.gameObject().name() << " shows " << seen.r << ", " << seen.g << ", " << seen.b;
    }

    // Null before SetUp has passed the display check, and again after TearDown.
    std::unique_ptr<engine::render::Window> window_;
    std::unique_ptr<engine::render::GlRenderer> renderer_;
    std::unique_ptr<engine::render::SceneRenderer> sceneRenderer_;
};

TEST_F(ScreensWindowTest, StartButtonStartsTheRideByMouseClickAndByEnter) {
    StartLevel();
    Step(3);
    Screenshot("start");
    auto& start = Resolve<StartToPlayView>();
    ExpectFace(*start.StartToPlay, UiKit::Palette::kSun);
    ClickOn(*start.StartToPlay);
    EXPECT_EQ(TopName(), "GetType");
    EXPECT_EQ(RequestedStage(), EGameStage::Play);

    LocalStack().Reset();
    // Without dropping the first request, the stage check below would pass even if Enter did
    // nothing.
    world_.Del<ChangeStageComponent>(stage_);
    StartLevel();
    Step(2);
    // Nothing was clicked in this round, so Enter works only if the start button is selected when
    // the screen opens.
    PressKey(SDLK_RETURN);
    EXPECT_EQ(TopName(), "GetType");
    EXPECT_EQ(RequestedStage(), EGameStage::Play);
}

TEST_F(ScreensWindowTest, MouseSwipeMovesTheBicycle) {
    auto& playerObject = engine::core::GameObject::Create("Player");
    // Kept inactive while the view is added, so that it has its bicycle by the time the object
    // becomes active.
    playerObject.SetActive(false);
    auto& bicycle = engine::core::GameObject::Create("Bicycle", &playerObject.transform());
    bicycle.transform().SetLocalPosition({1.75f, 0.0f, 0.0f});
    auto& view = playerObject.AddComponent<PlayerView>();
    view.bicycle = &bicycle.transform();
    playerObject.SetActive(true);
    world_.GetOrAdd<LinkComponent>(player_).View = &view;
    auto& settings = engine::core::GameObject::Create("Settings").AddComponent<PlayerConfigSettings>();
    // Bound before Inject below, so the settings are there when the system's dependencies are
    // filled in.
    scene_->BindInstance(settings);
    MoveSideSystem moveSide;
    scene_->Inject(moveSide);
    engine::ecs::SystemGroup systems(world_);
    systems.Add(moveSide).OneFrame<SwipeComponent>();
    systems.Init();
    // The hook holds a reference to the local group, so no frame may be stepped after the group is
    // destroyed.
    engine_.AddFrameHook(engine::core::FrameStage::Tick, [&systems] { systems.Run(); });

    Ride();
    Step(2);
    const glm::vec2 from{380.0f, Height() * 0.6f};
    PushMouse(SDL_MOUSEMOTION, from);
    Step();
    PushMouse(SDL_MOUSEBUTTONDOWN, from);
    Step();
    // Six moves of 25 drag the pointer 150 to the left, from x 380 to 230, one step each. The
    // release below is at the same point as the last move, so it adds no distance.
    for (int i = 1; i <= 6; ++i) {
        PushMouse(SDL_MOUSEMOTION, from - glm::vec2{static_cast<float>(i) * 25.0f, 0.0f});
        Step();
    }
    PushMouse(SDL_MOUSEBUTTONUP, from - glm::vec2{150.0f, 0.0f});
    // Gives the sideways move time to finish; the bicycle then stands at the mirror of its
    // starting x, 1.75 to -1.75.
    Step(40);
    EXPECT_NEAR(bicycle.transform().localPosition().x, -1.75f, 1e-3f) << "a swipe to the left";
    systems.Destroy();
}

TEST_F(ScreensWindowTest, EscOpensTheInGameMenuAndContinueClosesIt) {
    Ride();
    Step(35);
    Bus().Fire(SignalEducation{EEducationType::Side});
    Bus().Fire(SignalSpeed{27});
    Bus().Fire(SignalUpdateMoney{45});
    Step(3);
    Screenshot("hud_with_hint");
    auto& hud = Resolve<HUDView>();
    EXPECT_EQ(hud.speed2->text(), "27");
    // Sampled 40 to the right of the centre, to hit the fill and not the label's text.
    EXPECT_TRUE(Near(PixelAt(WindowPoint(*hud.level2) + glm::vec2{40.0f, 0.0f}), UiKit::Palette::kSun));
    auto& arrow = *Resolve<EducationView>().transform().GetChild(0).Find("Card/ArrowRight");
    EXPECT_TRUE(Near(PixelAt(WindowPoint(*arrow.gameObject().GetComponent<engine::ui::RectTransform>()) +
                             glm::vec2{10.0f, 0.0f}),
                     UiKit::Palette::kSun));
    // Takes the hint down again before the menu is opened.
    Bus().Fire(SignalEducation{EEducationType::CloseSide});

    PressKey(SDLK_ESCAPE);
    ASSERT_EQ(TopName(), "InGameMenu");
    Step(3);
    Screenshot("in_game_menu");
    auto& menu = Resolve<InGameMenuView>();
    ExpectFace(*menu.Continue, UiKit::Palette::kMint);
    ClickOn(*menu.Continue);
    EXPECT_EQ(TopName(), "GetType");
    // Closing the menu must also lift the pause, not just uncover the ride.
    EXPECT_FALSE(Resolve<IPauseService>().IsPaused());
}

// Space pedals: in the in-game menu (MAIN MENU selected on show) it presses nothing; Enter does.
TEST_F(ScreensWindowTest, SpaceNeverPressesAButtonButEnterDoes) {
    Ride();
    Step(3);
    PressKey(SDLK_ESCAPE);
    ASSERT_EQ(TopName(), "InGameMenu");
    PressKey(SDLK_SPACE);
    Step(3);
    EXPECT_EQ(TopName(), "InGameMenu") << "Space pressed MAIN MENU";
    // An empty project stack shows that MAIN MENU was not pressed. Space is tried first because
    // Enter leaves the menu, and both keys must meet the same selection.
    EXPECT_TRUE(ProjectStack().Windows().empty()) << "the black screen came up";
    PressKey(SDLK_RETURN);
    EXPECT_NE(TopName(), "InGameMenu");
    EXPECT_FALSE(ProjectStack().Windows().empty()) << "Enter did not press MAIN MENU";
}

// The fail and win windows take presses only once they have faded in, and only presses that began after that:
// a key held from the ride, Enter or a click during the fade, and a click pressed during the fade and
// released after it, all do nothing.
TEST_F(ScreensWindowTest, LevelEndWindowsTakePressesOnlyOnceOpened) {
    struct Case {
        const char* name;
        std::function<void()> open;
        // A function, not a reference, so the view is resolved when the button is needed, after
        // its window was opened.
        std::function<SimpleUi::CustomButton&()> button;
        // Length of the fade in frames: 30 is half a second and 60 is one second.
        int fadeFrames;
    };
    const std::vector<Case> cases = {
        {"fail", [this] { SimpleUi::OpenWindow<FailWindow>(Bus()); },
         [this]() -> SimpleUi::CustomButton& { return *Resolve<FailView>().Restart; }, 30},
        {"win", [this] { SimpleUi::OpenWindow<GameWinWindow>(Bus()); },
         [this]() -> SimpleUi::CustomButton& { return *Resolve<GameWinView>().nextLevel; }, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalStack().Reset();
        // Scene loads are what a press on either button leads to, so each case starts counting
        // from none.
        loader_.loads.clear();
        Ride();
        Step(2);
        PushKey(SDLK_RETURN, true);  // held from the ride
        Step();
        c.open();
        // Five frames past the fade, so the window is already open while the key is still down;
        // the release that follows must not count as a press either.
        Step(c.fadeFrames + 5);
        PushKey(SDLK_RETURN, false);
        Step();
        EXPECT_TRUE(loader_.loads.empty()) << "a key held from before the window opened pressed it";

        LocalStack().Reset();
        Ride();
        c.open();
        Step(3);
        PressKey(SDLK_RETURN);
        PressKey(SDLK_SPACE);
        ClickOn(c.button());
        const glm::vec2 at = WindowPoint(c.button());
        // Step(3), two key presses and the click have used 3 + 2 + 2 + 3 = 10 steps, so this press
        // falls inside both fades. Waiting the full fade length then puts the release beyond its
        // end: step 40 of 30 for fail, 70 of 60 for win.
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Step(c.fadeFrames);
        PushMouse(SDL_MOUSEBUTTONUP, at);
        Step();
        // The window is open by now, so this checks that Space does nothing even then.
        PressKey(SDLK_SPACE);
        EXPECT_TRUE(loader_.loads.empty()) << "a press during the fade, or Space, acted on the window";

        // Pressed and released after the fade, so it counts, and exactly once. This also proves
        // that the silence above was not a dead button.
        PressKey(SDLK_RETURN);
        EXPECT_EQ(loader_.loads.size(), 1u) << "Enter after the fade";
        EXPECT_EQ(loader_.current, "Game");
    }
}

// SAVE GAME says when the snapshot is on disk, or that it is not.
TEST_F(ScreensWindowTest, SaveInTheInGameMenuConfirmsOnceTheSnapshotIsStored) {
    SaveGameSystem saveGame;
    scene_->Inject(saveGame);
    engine::ecs::SystemGroup systems(world_);
    systems.Add(saveGame);
    systems.Init();
    // Runs the save system every frame, so a save asked for in the menu is carried out during the
    // steps below.
    engine_.AddFrameHook(engine::core::FrameStage::Tick, [&systems] { systems.Run(); });
    Ride();
    Step(2);
    PressKey(SDLK_ESCAPE);
    ASSERT_EQ(TopName(), "InGameMenu");
    auto& menu = Resolve<InGameMenuView>();
    EXPECT_EQ(menu.Note->text(), InGameMenuView::kHint);

    stateDao_.progress = SaveProgress::Pending;  // the file thread has not finished
    // The progress is set before the click, so the menu finds an unfinished save and has to show
    // the saving note first.
    ClickOn(*menu.SaveGame);
    Step(5);
    EXPECT_EQ(stateDao_.saves, 1);
    EXPECT_EQ(menu.Note->text(), InGameMenuViewController::kSaving);
    stateDao_.progress = SaveProgress::Written;
    Step(2);
    EXPECT_EQ(menu.Note->text(), InGameMenuViewController::kSaved);
    Screenshot("in_game_menu_saved");
    EXPECT_EQ(TopName(), "InGameMenu") << "the menu stays open";
    // Turns the note's seconds into frames and adds five to spare, after which the hint must be
    // back.
    Step(static_cast<int>(InGameMenuViewController::kNoteSeconds * 60) + 5);
    EXPECT_EQ(menu.Note->text(), InGameMenuView::kHint);

    stateDao_.progress = SaveProgress::Failed;
    PressKey(SDLK_RETURN);  // the click selected SAVE GAME
    Step(3);
    // The second attempt is counted although it fails, so the note below comes from a new save and
    // not from the first.
    EXPECT_EQ(stateDao_.saves, 2);
    EXPECT_EQ(menu.Note->text(), InGameMenuViewController::kSaveFailed);
    systems.Destroy();
}

// Esc (or the pad's back button) on the main menu asks whether to quit; no (or Esc again) keeps the menu,
// yes quits.
TEST_F(ScreensWindowTest, EscOnTheMainMenuAsksWhetherToQuit) {
    SimpleUi::OpenWindow<MainMenuWindow>(Bus());
    Step(3);
    PressKey(SDLK_ESCAPE);
    ASSERT_EQ(TopName(), "ConsentPopUp");
    // Resolved once and used for all three rounds: the click on Yes at the end goes through this
    // same reference after the popup has closed twice.
    auto& popup = Resolve<ConsentPopUpTarget>();
    EXPECT_EQ(popup.Title->text(), MenuKeyHandler::kQuitQuestion);
    Step(35);
    Screenshot("quit_question");
    PressKey(SDLK_RETURN);  // No is selected once the popup has faded in
    // Frames for the popup to close before the top window is checked.
    Step(14);
    EXPECT_EQ(TopName(), "MainMenu");
    EXPECT_FALSE(engine_.quitRequested());

    PressKey(SDLK_ESCAPE);
    ASSERT_EQ(TopName(), "ConsentPopUp");
    Step(35);
    // The second Esc goes to the popup, not to the main menu's own handler, so it closes the
    // question instead of asking it again.
    PressKey(SDLK_ESCAPE);
    Step(14);
    EXPECT_EQ(TopName(), "MainMenu") << "Esc answers no";
    EXPECT_FALSE(engine_.quitRequested());

    // Yes comes last, because the two rounds before it need the quit flag still unset.
    PressKey(SDLK_ESCAPE);
    Step(35);
    ClickOn(*popup.Yes);
    Step(14);
    EXPECT_TRUE(engine_.quitRequested());
}

TEST_F(ScreensWindowTest, LevelEndWindowsShowTheirResults) {
    Ride();
    PlayerData().TotalMoney = 100;
    world_.GetOrAdd<MoneyComponent>(player_).Value = 12;
    world_.GetOrAdd<XComponent>(player_).Value = 3;
    SimpleUi::OpenWindow<GameWinWindow>(Bus());
    Step(70);  // faded in (1 s), then the button lit (0.1 s)
    Screenshot("win");
    auto& win = Resolve<GameWinView>();
    EXPECT_EQ(win.x->text(), "x3");
    // The money of the ride is multiplied before it is added to the total: 100 + 12 * 3 = 136.
    EXPECT_EQ(win.moneyTotal->text(), "x 136");
    ExpectFace(*win.nextLevel, UiKit::Palette::kMint);

    LocalStack().Reset();
    Ride();
    SimpleUi::OpenWindow<FailWindow>(Bus());
    Step(40);  // faded in (0.5 s), then the button lit (0.1 s)
    Screenshot("fail");
    auto& fail = Resolve<FailView>();
    ExpectFace(*fail.Restart, UiKit::Palette::kSun);
    // The point lies 30 right of and 30 below the badge's centre, clear of what is drawn in the
    // middle.
    EXPECT_TRUE(Near(
        PixelAt(WindowPoint(
                    *fail.transform().Find("Badge")->gameObject().GetComponent<engine::ui::RectTransform>()) +
                glm::vec2{30.0f, 30.0f}),
        UiKit::Palette::kCoral));
}

TEST_F(ScreensWindowTest, MenuSplashAndQuestionPopUpLookTheirPart) {
    SimpleUi::OpenWindow<SplashScreenWindow>(Bus());
    Step(3);
    Screenshot("splash");
    // A point almost in the top-left corner, where just the background is expected.
    EXPECT_TRUE(Near(PixelAt({4.0f, 4.0f}), UiKit::Palette::kNight));

    SimpleUi::OpenWindow<MainMenuWindow>(Bus());
    Step(3);
    Screenshot("main_menu");
    auto& menu = Resolve<MainMenuView>();
    ExpectFace(*menu.NewGame, UiKit::Palette::kSun);
    // 60 above the centre lies outside the button's face, where the ring is drawn. Nothing was
    // selected by hand, so the menu must select NewGame itself.
    const glm::vec2 ring = WindowPoint(*menu.NewGame) + glm::vec2{0.0f, -60.0f};
    EXPECT_TRUE(Near(PixelAt(ring), UiKit::Palette::kRing)) << "the selected button shows its ring";

    // No action is passed for the answer, so Yes has only to close the popup and leave the main
    // menu on top.
    UiExtensions::OpenQuestionPopUp(Bus(), "Start a new game?", nullptr);
    Step(35);
    Screenshot("question_popup");
    auto& popup = Resolve<ConsentPopUpTarget>();
    EXPECT_EQ(popup.Title->text(), "Start a new game?");
    ExpectFace(*popup.Yes, UiKit::Palette::kMint);
    ClickOn(*popup.Yes);
    Step(14);
    EXPECT_EQ(TopName(), "MainMenu");
}

}  // namespace
}  // namespace doorzone::testing

namespace doorzone::testing {
namespace {

// Opens the main menu and the win window in one wide and one tall window, and checks that their
// buttons lie wholly inside.
TEST_F(ScreensWindowTest, WideAndTallWindowsKeepEveryButtonOnScreen) {
    struct Shape {
        const char* name;
        int width;
        int height;
    };
    for (const Shape& shape : {Shape{"landscape", 1280, 720}, Shape{"tall", 540, 1200}}) {
        SCOPED_TRACE(shape.name);
        window_->Resize(shape.width, shape.height);
        // The input keeps its own copy of the screen size, given in SetUp, so it is renewed after
        // the resize.
        input_.state().SetScreenSize(window_->Size().x, window_->Size().y);
        SimpleUi::OpenWindow<MainMenuWindow>(Bus());
        Step(3);
        Screenshot(std::string("main_menu_") + shape.name);
        world_.GetOrAdd<XComponent>(player_).Value = 9;
        SimpleUi::OpenWindow<GameWinWindow>(Bus());
        // Waits out the win window's fade of 60 frames and the lighting of its button, since the
        // face colour is checked below.
        Step(70);
        Screenshot(std::string("win_") + shape.name);
        for (SimpleUi::CustomButton* button :
             {Resolve<MainMenuView>().NewGame.Get(), Resolve<GameWinView>().nextLevel.Get()}) {
            // Corner 0 is the lower left and corner 2 the upper right, so for an upright rectangle
            // these two are enough to bound the whole button.
            const auto corners =
                button->gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
            EXPECT_GE(corners[0].x, 0.0f);
            EXPECT_GE(corners[0].y, 0.0f);
            EXPECT_LE(corners[2].x, static_cast<float>(window_->Size().x));
            EXPECT_LE(corners[2].y, static_cast<float>(window_->Size().y));
        }
        ExpectFace(*Resolve<GameWinView>().nextLevel, UiKit::Palette::kMint);
        // Closes both windows, so the next shape opens them afresh and lays them out at its own
        // size.
        LocalStack().Reset();
    }
}

}  // namespace
}  // namespace doorzone::testing

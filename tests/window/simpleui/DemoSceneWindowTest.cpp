/*
 * Plays one session through the demo scene in a hidden window and checks which windows are open,
 * which widget is selected and what gets drawn. The fixture builds an engine with input, tweens
 * and an OpenGL renderer around that window, then starts the scene. Its helpers push SDL events
 * and step the engine by hand, so the scene advances only when frames are run. Positions are
 * canvas units from the window centre, and one conversion serves both clicks and pixel samples.
 * Each step of the test builds on the state the previous one left.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <engine/core/Engine.h>
#include <engine/di/ProjectContext.h>
#include <engine/di/SceneContext.h>
#include <engine/input/InputModule.h>
#include <engine/input/SdlEventPump.h>
#include <engine/render/GlRenderer.h>
#include <engine/render/Renderer.h>
#include <engine/render/SceneRenderer.h>
#include <engine/render/Window.h>
#include <engine/tween/TweenManager.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/Text.h>

#include <content/simpleui-demo/SimpleUiDemoScene.h>
#include <simpleui/CustomSlider.h>
#include <simpleui/CustomToggle.h>
#include <simpleui/WindowsController.h>
#include <test_support/Display.h>
#include <test_support/SdlInput.h>

namespace {

// The demo scene in a real (hidden) window, driven through SDL's own event queue: every key and mouse event
// is pushed to SDL and reaches the game through the event pump, the input state and the event system.
class DemoSceneWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!doorzone::test::HasDisplay()) {
            GTEST_SKIP() << "no display; run under xvfb-run";
        }
        // ClearInstallers is static, so what an earlier test in the same process installed would
        // otherwise still be there when this scene starts.
        engine::di::ProjectContext::ClearInstallers();
        engine_ = std::make_unique<engine::core::Engine>();
        input_ = std::make_unique<engine::input::InputModule>(*engine_);
        tweens_ = std::make_unique<engine::tween::TweenManager>(*engine_);
        window_ = std::make_unique<engine::render::Window>(doorzone::test::HiddenWindow());
        renderer_ = std::make_unique<engine::render::GlRenderer>(*window_);
        engine::render::Renderer::SetCurrent(renderer_.get());
        pump_ = std::make_unique<engine::input::SdlEventPump>(*engine_, *input_);
        // The listener reads window_ on each event, so the pump must not outlive the window;
        // TearDown drops the pump first.
        pump_->AddListener([this](const SDL_Event& e) { window_->HandleEvent(e); });
        input_->state().SetScreenSize(window_->Size().x, window_->Size().y);
        sceneRenderer_ = std::make_unique<engine::render::SceneRenderer>(*engine_);
        doorzone::RegisterSimpleUiDemoScene(engine_->scenes());
        ASSERT_TRUE(engine_->Start(doorzone::kSimpleUiDemoScene));
        Frames(3);
    }

    // GoogleTest also calls this after a skipped or failed SetUp, when pointers may still be null;
    // reset() does nothing on those. The explicit order matters: left to the members' own
    // destruction, in reverse of declaration, the renderer and window would go before the engine.
    void TearDown() override {
        engine::render::Renderer::SetCurrent(nullptr);
        // The modules remove their frame hooks from the engine as they go, so they go first.
        sceneRenderer_.reset();
        pump_.reset();
        tweens_.reset();
        input_.reset();
        engine_.reset();
        renderer_.reset();
        window_.reset();
        engine::di::ProjectContext::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->Step();
        }
    }

    // Press and release each get their own two frames, so the key is seen held before it is let
    // go. A failed ASSERT leaves only this helper; the test carries on with the failure recorded.
    void Key(SDL_Keycode key) {
        for (const bool down : {true, false}) {
            ASSERT_TRUE(doorzone::test::PushKey(window_->Id(), key, down)) << SDL_GetError();
            Frames(2);
        }
    }
    // A point given from the window centre, in window units with y up.
    void MoveMouse(float dx, float dy) {
        ASSERT_TRUE(doorzone::test::PushMouse(window_->Id(), SDL_MOUSEMOTION, At(dx, dy))) << SDL_GetError();
        Frames(2);
    }
    // The pointer is moved first so that the target is already hovered when the button goes down.
    // A whole click takes six frames.
    void Click(float dx, float dy) {
        MoveMouse(dx, dy);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            ASSERT_TRUE(doorzone::test::PushMouse(window_->Id(), type, At(dx, dy))) << SDL_GetError();
            Frames(2);
        }
    }
    // Canvas units follow the window's width (reference 540 wide).
    float Scale() const { return static_cast<float>(window_->Size().x) / 540.0f; }
    // Flips y, because window coordinates grow downwards, and cuts to whole units so that a click
    // and a pixel sample at the same point agree. In a 540 x 960 window the scale is 1 and (60,
    // -50) becomes (330, 530).
    glm::vec2 At(float dx, float dy) const {
        return {
            static_cast<float>(static_cast<int>(static_cast<float>(window_->Size().x) * 0.5f + dx * Scale())),
            static_cast<float>(
                static_cast<int>(static_cast<float>(window_->Size().y) * 0.5f - dy * Scale()))};
    }

    // Gives "-" when there is no event system or nothing is selected, so a lost selection shows up
    // as a failed comparison instead of a crash.
    std::string Selected() const {
        auto* system = engine::ui::EventSystem::current();
        auto* selected = system != nullptr ? system->currentSelectedGameObject() : nullptr;
        return selected != nullptr ? selected->name() : "-";
    }
    // Joins the names of the controller's windows with spaces in the order it lists them, so a
    // popup opened over home reads "Home Question".
    std::string Stack() const {
        auto* context = engine::di::SceneContext::Find(doorzone::kSimpleUiDemoContext);
        std::string names;
        for (const auto* window : context->Container().Resolve<SimpleUi::WindowsController>().Windows()) {
            names += (names.empty() ? "" : " ") + window->Name();
        }
        return names;
    }
    // The first object with the name wins, so names must be unique for each component type. A
    // missing one throws, which GoogleTest reports as a failure of the test.
    template <class T>
    T& Find(const std::string& name) const {
        for (T* candidate : engine::core::FindObjectsOfType<T>(true)) {
            if (candidate->gameObject().name() == name) {
                return *candidate;
            }
        }
        throw std::runtime_error("no " + name);
    }

    std::unique_ptr<engine::core::Engine> engine_;
    std::unique_ptr<engine::input::InputModule> input_;
    std::unique_ptr<engine::tween::TweenManager> tweens_;
    std::unique_ptr<engine::render::Window> window_;
    std::unique_ptr<engine::render::GlRenderer> renderer_;
    std::unique_ptr<engine::input::SdlEventPump> pump_;
    std::unique_ptr<engine::render::SceneRenderer> sceneRenderer_;
};

TEST_F(DemoSceneWindowTest, KeysAndClicksReachTheExpectedWindowAndSelection) {
    EXPECT_EQ(Stack(), "Home");
    EXPECT_EQ(Selected(), "SettingsButton") << "the home window's default widget";

    Key(SDLK_RETURN);
    EXPECT_EQ(Stack(), "Home Settings");
    EXPECT_EQ(Selected(), "EasyToggle");
    // Moving only changes the selection; the toggle is switched by the Return that follows.
    Key(SDLK_RIGHT);
    Key(SDLK_RIGHT);
    EXPECT_EQ(Selected(), "HardToggle");
    Key(SDLK_RETURN);
    EXPECT_TRUE(Find<SimpleUi::CustomToggle>("HardToggle").isOn());
    EXPECT_FALSE(Find<SimpleUi::CustomToggle>("NormalToggle").isOn()) << "the group keeps one on";
    Key(SDLK_TAB);
    EXPECT_EQ(Selected(), "VolumeSlider");
    // With the slider selected, Right changes its value instead of moving the selection, and the
    // summary text has to follow.
    Key(SDLK_RIGHT);
    EXPECT_EQ(Find<SimpleUi::CustomSlider>("VolumeSlider").value(), 6.0f);
    EXPECT_EQ(Find<engine::ui::Text>("SettingsSummary").text(), "Hard, volume 6");

    Key(SDLK_ESCAPE);
    EXPECT_EQ(Stack(), "Home");
    EXPECT_EQ(Selected(), "SettingsButton") << "home's selection is restored";
    // Home is the only window left here, so a second Escape must leave the stack as it is.
    Key(SDLK_ESCAPE);
    EXPECT_EQ(Stack(), "Home") << "the home window refuses going back";

    // The click lands 20 units below the centre. It also leaves the pointer hovering that button,
    // which the last selection check depends on.
    Click(0.0f, -20.0f);
    EXPECT_EQ(Stack(), "Home Question");
    EXPECT_EQ(Selected(), "NoButton") << "the popup focuses its safe answer";
    Frames(18);  // the colour tints' fade, 0.3 s at the fixed step

    auto shot = renderer_->ReadPixels();
    ASSERT_TRUE(shot);
    const std::string path = (std::filesystem::temp_directory_path() / "doorzone-simpleui-demo.png").string();
    EXPECT_TRUE(renderer_->SaveScreenshot(path));
    // The image can have more pixels than the window has units. With an image 1080 wide for a 540
    // window the factor is 2, so window x 330 is read at pixel 660.
    const float pixelScale = static_cast<float>(shot->width) / static_cast<float>(window_->Size().x);
    auto at = [&](float dx, float dy) {
        const glm::vec2 point = At(dx, dy);
        return shot->Pixel(static_cast<int>(point.x * pixelScale), static_cast<int>(point.y * pixelScale));
    };
    const auto panel = at(0.0f, 100.0f);
    EXPECT_GT(panel.r, 0.85f) << "the popup's light panel is drawn on top";
    // This point is 300 units above the centre, beyond the panel. The limit is for the sum of
    // three channels, so they average below 0.1.
    const auto dimmed = at(0.0f, 300.0f);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.3f)
        << "the home window stays visible, dimmed by the backdrop";
    // The tint is judged by red exceeding blue, not by an exact colour.
    const auto selectedNo = at(60.0f, -50.0f);
    EXPECT_GT(selectedNo.r, selectedNo.b + 0.2f) << "the selected No button shows the warm selected tint";

    // Answering closes the popup and writes the reply on the home window, so the text proves that
    // the answer got back there.
    Click(-105.0f, -50.0f);
    EXPECT_EQ(Stack(), "Home");
    EXPECT_EQ(Find<engine::ui::Text>("HomeStatus").text(), "You answered yes");
    EXPECT_EQ(Selected(), "AskButton") << "the widget hovered before the popup is selected again";
}

}  // namespace

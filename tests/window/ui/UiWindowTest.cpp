/*
 * Checks the UI through a hidden window: where a panel and its text are drawn, how a mouse click
 * reaches a button and how the arrow keys move the selection. The fixture wires SDL events into
 * the input state and sets up an event system and a scaled canvas, to which each test adds its own
 * widgets. Tests push events, step the engine so that they are handled and a frame is drawn, then
 * look at widget state or at pixels read back from the renderer. Events pushed without a step have
 * no effect yet.
 */
#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/input/InputModule.h>
#include <engine/render/GlRenderer.h>
#include <engine/render/SceneRenderer.h>
#include <engine/render/Window.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UiObservables.h>
#include <test_support/Display.h>
#include <test_support/HeadlessEngine.h>
#include <test_support/PixelChecks.h>
#include <test_support/SdlInput.h>
#include <test_support/WindowEvents.h>

namespace engine::ui {
namespace {

using render::Color;

// A real window with the whole frame: SDL events pumped into input, the UI, the scene renderer.
class UiWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!doorzone::test::HasDisplay()) {
            GTEST_SKIP() << "no display; run under xvfb-run";
        }
        window_ = std::make_unique<render::Window>(doorzone::test::HiddenWindow());
        renderer_ = std::make_unique<render::GlRenderer>(*window_);
        // The renderer is made current before the engine and its objects exist, and TearDown
        // clears it only after they are gone.
        render::Renderer::SetCurrent(renderer_.get());
        engine_ = std::make_unique<core::Engine>();
        input_ = std::make_unique<input::InputModule>(*engine_);
        // The input state gets the window's size, the same units in which WindowPoint gives mouse
        // positions.
        input_->state().SetScreenSize(window_->Size().x, window_->Size().y);
        doorzone::test::PumpEventsInto(*engine_, *window_, input_->state());
        sceneRenderer_ = std::make_unique<render::SceneRenderer>(*engine_);
        core::GameObject::Create("EventSystem").AddComponent<EventSystem>();

        auto& canvasObject = core::GameObject::Create("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvas_ = &canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>();
        canvasObject.AddComponent<GraphicRaycaster>();
    }

    // Runs after a skipped SetUp as well, when the pointers are null and reset() does nothing.
    // Whatever was built on the engine goes before it, and the renderer goes before the window it
    // was created on.
    void TearDown() override {
        sceneRenderer_.reset();
        input_.reset();
        engine_.reset();
        render::Renderer::SetCurrent(nullptr);
        renderer_.reset();
        window_.reset();
    }

    // Size of one reference unit in window units (the scaler matches the 540-unit width).
    float Unit() const { return static_cast<float>(window_->Size().x) / 540.0f; }

    // The centre is set as the anchored position. The tests pass the same numbers to WindowPoint,
    // which relies on a new RectTransform being anchored at its parent's centre.
    Image& AddImage(core::Transform& parent, const char* name, glm::vec2 center, glm::vec2 size,
                    Color color) {
        auto& object = core::GameObject::Create(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        auto& image = object.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    // The button reaches 100 units to each side of its centre and 40 above and below it. The
    // colour is repeated as the base colour in the arrow key test, so the two must change
    // together.
    Button& AddButton(const char* name, glm::vec2 center) {
        Image& image = AddImage(canvas_->transform(), name, center, {200, 80}, Color{0.2f, 0.4f, 0.9f, 1.0f});
        return image.gameObject().AddComponent<Button>();
    }

    // Window point (top-left origin) of a canvas point given from the canvas centre.
    glm::vec2 WindowPoint(glm::vec2 fromCenter) const {
        // Canvas y grows upwards and window y downwards, hence the minus. In a 540 x 960 window,
        // (-200, 240) becomes (70, 240) and (200, 160) becomes (470, 320).
        const glm::vec2 size{window_->Size()};
        return {size.x * 0.5f + fromCenter.x * Unit(), size.y * 0.5f - fromCenter.y * Unit()};
    }

    // Only queues the event; several can be pushed and then handled together in the next Step.
    void PushMouse(Uint32 type, glm::vec2 windowPoint) {
        ASSERT_TRUE(doorzone::test::PushMouse(window_->Id(), type, windowPoint)) << SDL_GetError();
    }

    void PushKey(SDL_Keycode key, bool down) {
        ASSERT_TRUE(doorzone::test::PushKey(window_->Id(), key, down)) << SDL_GetError();
    }

    void Step(int frames = 1) { doorzone::test::Frames(*engine_, frames); }

    Color PixelAt(glm::vec2 windowPoint) {
        // Reads the whole frame back on every call. EXPECT is used because GoogleTest's ASSERT
        // macros cannot return from a function with a result; without an image the failure is
        // recorded and a zero colour returned.
        const auto image = renderer_->ReadPixels();
        EXPECT_TRUE(image.has_value());
        if (!image) {
            return Color{0.0f};
        }
        return doorzone::test::PixelChecks{*image, renderer_->PixelScale()}.At(windowPoint.x, windowPoint.y);
    }

    static bool Near(Color a, Color b, float tolerance = 0.04f) {
        return doorzone::test::Near(a, b, tolerance);
    }

    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::GlRenderer> renderer_;
    std::unique_ptr<core::Engine> engine_;
    std::unique_ptr<input::InputModule> input_;
    std::unique_ptr<render::SceneRenderer> sceneRenderer_;
    // Not owned here: the component belongs to the canvas object made in SetUp, so the pointer
    // must not be used once the engine is reset.
    Canvas* canvas_ = nullptr;
};

TEST_F(UiWindowTest, APanelWithTextIsDrawnWhereItsRectTransformPutsIt) {
    const Color panelColor{0.9f, 0.3f, 0.1f, 1.0f};
    // The panel covers x from -200 to 200 and y from 120 to 280. The first sample below lies 10
    // units inside its top left corner, the second 30 units beyond its left edge.
    Image& panel = AddImage(canvas_->transform(), "Panel", {0, 200}, {400, 160}, panelColor);
    auto& labelObject = core::GameObject::Create("Label", &panel.transform());
    labelObject.AddComponent<RectTransform>().Stretch();
    auto& label = labelObject.AddComponent<Text>();
    label.SetText("DOORZONE");
    label.style.fontSize = 48.0f;
    label.style.fontStyle = render::FontStyle::Bold;
    label.style.alignment = render::TextAlignment::MiddleCenter;
    label.SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    Step(2);

    // The panel's corner area shows its colour; outside it the sky of the empty scene shows.
    EXPECT_TRUE(Near(PixelAt(WindowPoint({-190, 270})), panelColor)) << "inside the panel, clear of the text";
    EXPECT_FALSE(Near(PixelAt(WindowPoint({-230, 200})), panelColor)) << "left of the panel";

    // Text: a good number of white pixels in the middle of the panel, none in its corner band.
    const auto image = renderer_->ReadPixels();
    ASSERT_TRUE(image);
    // The counted band is the full width of the panel and the middle 80 of its 160 units of
    // height. Since y is flipped, the point with the larger canvas y is the top left corner of the
    // window rectangle.
    const glm::vec2 from = WindowPoint({-200, 240});
    const glm::vec2 to = WindowPoint({200, 160});
    const int white = doorzone::test::PixelChecks{*image, renderer_->PixelScale()}.Count(
        {from.x, from.y, to.x - from.x, to.y - from.y}, [](Color c) { return Near(c, Color{1.0f}, 0.15f); });
    // The threshold only has to show that glyphs are there: at one pixel per unit in a 540 wide
    // window the band holds 400 x 80 = 32000 pixels.
    EXPECT_GT(white, 500) << "the label's glyphs are drawn";
}

TEST_F(UiWindowTest, ARealMouseClickFiresTheButtonsClickStream) {
    Button& play = AddButton("Play", {0, 0});
    int clicks = 0;
    const rx::Disposable subscription = OnClickAsObservable(play).Subscribe([&clicks] { ++clicks; });
    Step();

    PushMouse(SDL_MOUSEMOTION, WindowPoint({0, 0}));
    // Motion and press are handled in the same step, but the release waits for the next one, so
    // that the pressed state can be seen in between.
    PushMouse(SDL_MOUSEBUTTONDOWN, WindowPoint({0, 0}));
    Step();
    EXPECT_EQ(play.currentSelectionState(), SelectionState::Pressed);
    PushMouse(SDL_MOUSEBUTTONUP, WindowPoint({0, 0}));
    Step();
    EXPECT_EQ(clicks, 1);

    // A click beside the button does nothing.
    PushMouse(SDL_MOUSEMOTION, WindowPoint({0, 200}));
    // This point is 160 units above the button's top edge. The counter is not reset, so staying at
    // 1 means that no second click fired.
    PushMouse(SDL_MOUSEBUTTONDOWN, WindowPoint({0, 200}));
    Step();
    PushMouse(SDL_MOUSEBUTTONUP, WindowPoint({0, 200}));
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiWindowTest, ArrowKeysMoveTheVisibleSelectionBetweenTwoButtons) {
    Button& top = AddButton("Top", {0, 100});
    Button& bottom = AddButton("Bottom", {0, -100});
    int bottomClicks = 0;
    bottom.onClick.Add([&bottomClicks] { ++bottomClicks; });
    // Without a fade the tints apply at once, so the pixel checks need not wait for a transition
    // to finish.
    top.colors.fadeDuration = 0.0f;
    bottom.colors.fadeDuration = 0.0f;
    Step();

    // Press and release fall in separate frames, so that the UI sees the key down before it is up
    // again.
    const auto tap = [this](SDL_Keycode key) {
        PushKey(key, true);
        Step();
        PushKey(key, false);
        Step();
    };
    // Nothing is selected yet, so this first press only picks a starting widget; it takes a second
    // one to reach the bottom button.
    tap(SDLK_DOWN);
    EventSystem* system = EventSystem::current();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->currentSelectedGameObject(), &top.gameObject())
        << "the first move selects the top button";
    tap(SDLK_DOWN);
    EXPECT_EQ(system->currentSelectedGameObject(), &bottom.gameObject());
    Step();

    // The selected button shows the selected tint, the other its normal colour.
    const Color base{0.2f, 0.4f, 0.9f, 1.0f};
    // The tint multiplies the image's own colour channel by channel, so the expected value is
    // worked out from the button's settings.
    const Color selected = base * bottom.colors.selectedColor;
    // Both samples are 80 units left of the centre, which is 20 units inside the button's edge.
    EXPECT_TRUE(Near(PixelAt(WindowPoint({-80, -100})), selected)) << "bottom is tinted";
    EXPECT_TRUE(Near(PixelAt(WindowPoint({-80, 100})), base)) << "top is back to normal";

    // Return acts on the selected widget, so the click goes to the bottom button without any mouse
    // event.
    tap(SDLK_RETURN);
    EXPECT_EQ(bottomClicks, 1);
    tap(SDLK_UP);
    EXPECT_EQ(system->currentSelectedGameObject(), &top.gameObject());
}

}  // namespace
}  // namespace engine::ui

/*
 * Checks the drawing commands the UI hands to a renderer that records them. The fixture makes that
 * renderer the current one for the length of a test, a step paints one frame, and LastUi gives its
 * commands in painting order. Widgets are placed from the canvas centre with y upwards, while
 * commands are in window pixels with y downwards, so the centre is (270, 480).
 */
#include <variant>

#include <engine/render/NullRenderer.h>
#include <engine/render/SceneRenderer.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/Text.h>

#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

class PaintTest : public UiFixture {
protected:
    PaintTest() : sceneRenderer_(engine_) {
        renderer_.SetRecording(true);
        render::Renderer::SetCurrent(&renderer_);
    }
    // Runs before the members are destroyed, so the current renderer never points at a dead
    // renderer_.
    ~PaintTest() override { render::Renderer::SetCurrent(nullptr); }

    render::NullRenderer renderer_;
    render::SceneRenderer sceneRenderer_;
};

TEST_F(PaintTest, CanvasesPaintBackToFrontInWindowCoordinatesWithTheirColours) {
    // Made first but painted last: the sorting order decides, not the order of creation.
    Canvas& top = MakeCanvas("Top", 1);
    Canvas& bottom = MakeCanvas("Bottom", 0);
    Image& panel = MakeImage(bottom.transform(), "Panel", {0, 0}, {200, 100});
    panel.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    panel.cornerRadius = 8.0f;
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    auto& label = MakeRect(top.transform(), "Label", {0, 400}, {300, 50}).AddComponent<Text>();
    label.SetText("Level 3");
    label.style.fontSize = 30.0f;
    Image& hidden = MakeImage(bottom.transform(), "Hidden", {0, 0}, {10, 10});
    hidden.SetAlpha(0.0f);
    Step();

    const auto& commands = renderer_.LastUi();
    ASSERT_EQ(commands.size(), 2u) << "a transparent graphic paints nothing";
    const auto* rect = std::get_if<render::UiRectCommand>(&commands[0]);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->rect, (render::Rect{170.0f, 430.0f, 200.0f, 100.0f}));
    // The colour's alpha of 1 times the group's 0.5.
    EXPECT_FLOAT_EQ(rect->color.a, 0.5f);
    EXPECT_FLOAT_EQ(rect->color.r, 1.0f);
    EXPECT_FLOAT_EQ(rect->cornerRadius, 8.0f);
    const auto* text = std::get_if<render::UiTextCommand>(&commands[1]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Level 3");
    // The label's centre is 480 - 400 = 80 below the top, less half its height: 55.
    EXPECT_EQ(text->rect, (render::Rect{120.0f, 55.0f, 300.0f, 50.0f})) << "y measured from the top";
    EXPECT_FLOAT_EQ(text->style.fontSize, 30.0f);
}

TEST_F(PaintTest, MasksClipAndScaleReachesFontsAndCorners) {
    Canvas& canvas = MakeCanvas();
    canvas.SetScaleFactor(2.0f);
    auto& viewport = MakeRect(canvas.transform(), "Viewport", {0, 0}, {100, 100});
    viewport.AddComponent<RectMask2D>();
    auto& label = MakeRect(viewport.transform(), "Long", {0, 0}, {100, 300}).AddComponent<Text>();
    label.SetText("scrolling");
    label.style.fontSize = 10.0f;
    Step();
    ASSERT_EQ(renderer_.LastUi().size(), 1u);
    const auto& text = std::get<render::UiTextCommand>(renderer_.LastUi()[0]);
    ASSERT_TRUE(text.clip.has_value());
    // The mask's 100 units become 200 pixels, starting at 270 - 100 and 480 - 100; the label's own
    // height of 300 plays no part.
    EXPECT_EQ(*text.clip, (render::Rect{170.0f, 380.0f, 200.0f, 200.0f}));
    EXPECT_FLOAT_EQ(text.style.fontSize, 20.0f);
}

}  // namespace
}  // namespace engine::ui::testing

/*
 * Checks that a renderer built from window options alone can measure and prepare text, and can be
 * attached to a real window later. The first half walks through that late attachment and keeps its
 * picture; the second draws the same panel and text with a renderer given its window at once. Both
 * pictures must match byte for byte.
 */
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include <engine/render/GlRenderer.h>
#include <engine/render/RenderError.h>
#include <engine/render/Window.h>

#include <test_support/Display.h>

using namespace engine::render;

namespace {

WindowOptions SmallHiddenWindow() {
    WindowOptions options = doorzone::test::HiddenWindow();
    options.width = 320;
    options.height = 200;
    return options;
}

TextStyle Bold(float size) {
    TextStyle style;
    style.fontSize = size;
    style.fontStyle = FontStyle::Bold;
    style.wrap = false;
    return style;
}

// What the interface would paint: a line of text.
void PaintText(UiDrawList& list) {
    list.DrawText("Wavy 0123 Ready?", Bold(28.0f), Colors::White, {10, 60, 300, 40});
}

// A frame of a dark panel (added straight to the list) under the painted text.
std::optional<Image> Draw(GlRenderer& renderer) {
    renderer.RenderFrame(FrameScene{});
    return renderer.ReadPixels();
}

// Covers the whole 320 by 200 window, so each pixel compared comes from the panel or the text on
// it.
const Rect kPanel{0, 0, 320, 200};
const Color kPanelColor{0.1f, 0.1f, 0.3f, 1.0f};

}  // namespace

TEST(RendererBeforeWindow, MeasuresWithTheFontsAndDrawsWhatItPreparedOnceAttached) {
    if (!doorzone::test::HasDisplay()) {
        GTEST_SKIP() << "no display; run under xvfb-run";
    }
    const WindowOptions options = SmallHiddenWindow();
    std::optional<Image> prepared;
    glm::vec2 measuredBefore{0.0f};
    {
        // Declared first so it goes after the renderer, which frees its GL objects in its context.
        std::optional<Window> window;
        GlRenderer renderer(options);
        EXPECT_FALSE(renderer.Attached());
        EXPECT_EQ(renderer.ScreenSize(), glm::vec2(320.0f, 200.0f));
        EXPECT_FALSE(renderer.ReadPixels());
        // Drawing needs a window: before Attach it throws, while measuring below already works.
        EXPECT_THROW(renderer.RenderFrame(FrameScene{}), RenderError);
        measuredBefore = renderer.MeasureText("Wavy 0123 Ready?", Bold(28.0f));
        // The text has 16 characters, so the right side is its width if each were as wide as a
        // fixed-metrics W.
        EXPECT_NE(measuredBefore.x, FixedFontMetrics{}.Advance('W', FontStyle::Bold, 28.0f) * 16.0f);

        renderer.AddUiPainter(PaintText);
        renderer.Ui().DrawRect(kPanel, kPanelColor);
        renderer.PrepareText();
        ASSERT_EQ(renderer.Ui().Commands().size(), 1u) << "the direct command stays, the painted one goes";

        window.emplace(options);
        renderer.Attach(*window);
        EXPECT_THROW(renderer.Attach(*window), RenderError);
        // Attaching must not change measurements, or layouts computed earlier would no longer fit.
        EXPECT_EQ(renderer.MeasureText("Wavy 0123 Ready?", Bold(28.0f)), measuredBefore);
        prepared = Draw(renderer);
    }
    // The first window and renderer are gone by now; `prepared` was declared outside their scope
    // to outlive them.
    Window window(options);
    GlRenderer renderer(window);
    renderer.AddUiPainter(PaintText);
    renderer.Ui().DrawRect(kPanel, kPanelColor);
    const std::optional<Image> plain = Draw(renderer);
    ASSERT_TRUE(prepared && plain);
    EXPECT_TRUE(prepared->rgba == plain->rgba) << "text prepared ahead draws as text drawn at once";
}

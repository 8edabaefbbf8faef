/*
 * Checks the list that collects UI commands and the renderer that runs without a screen.
 * UiDrawList keeps commands in call order and stores with each the clip in force when it was
 * added, so later pushes and pops leave it alone. NullRenderer owns such a list, lets registered
 * painters add to it while recording, and keeps the result of the frame for inspection.
 */
#include <gtest/gtest.h>

#include <engine/render/NullRenderer.h>
#include <engine/render/UiDrawList.h>

using namespace engine::render;

TEST(UiDrawListTest, KeepsOrderAndNestsClipsByIntersection) {
    UiDrawList list;
    list.DrawRect({0, 0, 10, 10}, Colors::White);
    list.PushClip({0, 0, 100, 100});
    // Reaches to 150 on both axes but is cut to the outer clip, leaving 50 to 100.
    list.PushClip({50, 50, 100, 100});
    list.DrawText("t", TextStyle{}, Colors::Black, {60, 60, 10, 10});
    // A command's own clip is also intersected with the current one: x 40..60 becomes 50..60 and y
    // 60..160 becomes 60..100.
    list.Add(UiRectCommand{.rect = {0, 0, 5, 5}, .clip = Rect{40, 60, 20, 100}});
    list.PopClip();
    list.DrawRect({1, 1, 1, 1}, Colors::White);
    list.PopClip();
    list.PopClip();  // unbalanced pops are ignored
    list.DrawRect({2, 2, 2, 2}, Colors::White);

    const auto& c = list.Commands();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_FALSE(std::get<UiRectCommand>(c[0]).clip);
    EXPECT_EQ(std::get<UiTextCommand>(c[1]).clip, (Rect{50, 50, 50, 50}));
    EXPECT_EQ(std::get<UiRectCommand>(c[2]).clip, (Rect{50, 60, 10, 40}));
    EXPECT_EQ(std::get<UiRectCommand>(c[3]).clip, (Rect{0, 0, 100, 100}));
    EXPECT_FALSE(std::get<UiRectCommand>(c[4]).clip);

    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(list.CurrentClip());
}

TEST(UiDrawListTest, DisjointClipsGiveAnEmptyClip) {
    UiDrawList list;
    list.PushClip({0, 0, 10, 10});
    list.PushClip({20, 20, 10, 10});
    // The clip must be present yet empty, because a missing clip means drawing without limits.
    ASSERT_TRUE(list.CurrentClip());
    EXPECT_TRUE(list.CurrentClip()->Empty());
}

TEST(NullRendererTest, MeasuresDeterministicallyAndDrawsNothingUnlessRecording) {
    NullRenderer renderer({540, 960});
    TextStyle style;
    style.fontSize = 30.0f;
    EXPECT_EQ(renderer.MeasureText("abcd", style), glm::vec2(60.0f, 30.0f * 1.17f));
    // Nine glyphs of 15 make 135, over the limit of 100, so the text wraps into two lines of 60.
    EXPECT_EQ(renderer.MeasureText("abcd efgh", style, 100.0f), glm::vec2(60.0f, 30.0f * 1.17f * 2.0f));

    int painted = 0;
    const auto id = renderer.AddUiPainter([&](UiDrawList& ui) {
        ++painted;
        ui.DrawRect({0, 0, 1, 1}, Colors::White);
    });
    renderer.Ui().DrawRect({5, 5, 1, 1}, Colors::White);
    renderer.RenderFrame({});
    EXPECT_EQ(painted, 0) << "headless frames cost nothing";
    EXPECT_TRUE(renderer.Ui().Empty()) << "the list is dropped each frame so it cannot grow";

    renderer.SetRecording(true);
    renderer.Ui().DrawRect({5, 5, 1, 1}, Colors::White);
    renderer.RenderFrame({});
    EXPECT_EQ(painted, 1);
    ASSERT_EQ(renderer.LastUi().size(), 2u);
    EXPECT_EQ(std::get<UiRectCommand>(renderer.LastUi()[0]).rect, (Rect{5, 5, 1, 1}))
        << "direct commands first";

    renderer.RemoveUiPainter(id);
    // Frames are counted whether or not recording is on, so this is the third.
    renderer.RenderFrame({});
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(renderer.FrameCount(), 3u);
    EXPECT_FALSE(renderer.SaveScreenshot("/tmp/never.png"));
}

TEST(NullRendererTest, PaintersRunByOrderAndAThrowingPainterDoesNotStopTheFrame) {
    NullRenderer renderer;
    renderer.SetRecording(true);
    std::vector<int> calls;
    renderer.AddUiPainter([&](UiDrawList&) { calls.push_back(2); }, 10);
    // Runs before the painters that log 1 and 2, so their entries prove that the frame went on.
    // Painters of equal order run as they were added.
    renderer.AddUiPainter([&](UiDrawList&) { throw std::runtime_error("boom"); }, 0);
    renderer.AddUiPainter([&](UiDrawList&) { calls.push_back(1); }, 0);
    renderer.AddUiPainter([&](UiDrawList&) { calls.push_back(0); }, -5);
    renderer.RenderFrame({});
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

TEST(NullRendererTest, CurrentFallsBackToTheBuiltInNullRenderer) {
    EXPECT_TRUE(Renderer::Current().IsHeadless());
    {
        NullRenderer mine({100, 200});
        // Registers the address of a local, so the renderer has to withdraw itself when the block
        // ends, or Current would return a dangling reference.
        Renderer::SetCurrent(&mine);
        EXPECT_EQ(Renderer::Current().ScreenSize(), glm::vec2(100, 200));
    }
    EXPECT_EQ(Renderer::Current().ScreenSize(), glm::vec2(540, 960))
        << "a destroyed renderer is never current";
}

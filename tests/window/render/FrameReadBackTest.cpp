#include <gtest/gtest.h>

#include <engine/render/Mesh.h>

#include <test_support/PixelChecks.h>
#include "WindowFixture.h"

using namespace engine::render;
using doorzone::test::Luma;
using doorzone::test::Near;
using doorzone::test::PixelChecks;

namespace {

const Color kPanel{0.8f, 0.2f, 0.1f, 1.0f};

void DrawPanelFrame(GlRenderer& renderer) {
    renderer.Ui().DrawRect({20, 30, 200, 120}, kPanel, 16.0f);
    TextStyle style;
    style.fontSize = 24.0f;
    renderer.Ui().DrawText("Kept 42", style, Colors::White, {20, 200, 300, 40});
    renderer.RenderFrame({});
}

}  // namespace

// Frames of interface alone are drawn straight into the window; with read-back off only the frames asked
// for can be read, and they hold what every-frame read-back gives.
TEST_F(WindowFixture, FramesDrawnIntoTheWindowAreReadOnlyWhenKept) {
    DrawPanelFrame(renderer());
    const std::optional<Image> always = renderer().ReadPixels();
    ASSERT_TRUE(always);
    const PixelChecks px{*always, renderer().PixelScale()};
    EXPECT_TRUE(Near(px.At(120, 90), kPanel));
    EXPECT_GT(px.Count({20, 200, 120, 40}, [](Color c) { return Luma(c) > 0.8f; }), 30) << "text drawn";

    renderer().SetReadBackEveryFrame(false);
    DrawPanelFrame(renderer());
    EXPECT_FALSE(renderer().ReadPixels()) << "a frame nobody asked for is not kept";
    EXPECT_FALSE(renderer().SaveScreenshot("/tmp/doorzone-not-kept.png"));

    renderer().KeepNextFrame();
    DrawPanelFrame(renderer());
    const std::optional<Image> kept = renderer().ReadPixels();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->rgba, always->rgba);
    EXPECT_TRUE(renderer().ReadPixels()) << "a kept frame can be read more than once";

    DrawPanelFrame(renderer());
    EXPECT_FALSE(renderer().ReadPixels()) << "asking keeps one frame only";

    // A multisampled frame (one with meshes) stays where it was drawn, so it can be read unasked.
    auto box = Mesh::Create(Shapes::Box());
    FrameScene scene;
    CameraView camera;
    camera.clearFlags = ClearFlags::SolidColor;
    camera.background = Rgba(0, 0, 0);
    scene.cameras.push_back(camera);
    scene.meshes.push_back({box.get(), nullptr, glm::mat4(1.0f)});
    renderer().RenderFrame(scene);
    EXPECT_TRUE(renderer().ReadPixels());
}

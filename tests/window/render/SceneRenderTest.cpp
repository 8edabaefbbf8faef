#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/render/Mesh.h>
#include <engine/render/Texture.h>

#include <test_support/PixelChecks.h>
#include "WindowFixture.h"

using namespace engine::render;
using doorzone::test::Luma;
using doorzone::test::Near;
using doorzone::test::PixelChecks;

namespace {

// Camera 6 m behind and 3 m above the origin, looking slightly down at it.
CameraView LookingAtOrigin() {
    CameraView camera;
    // The rotation is applied first, then the move. A positive turn about x tips the view
    // direction, +z, downwards. From 3 m up and 6 m back the origin lies atan(3 / 6), about 26.6
    // degrees, below the horizontal, so 26 degrees puts it close to the middle of the view.
    camera.world = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 3.0f, -6.0f)) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(26.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    return camera;
}

std::string ShotPath(const char* name) {
    // The variable picks the folder for saved images, with the system's temporary folder as the
    // fallback. Only the path is built here; the folder is not created.
    const char* dir = std::getenv("DOORZONE_SHOT_DIR");
    return (std::filesystem::path(dir != nullptr ? dir : std::filesystem::temp_directory_path().string()) /
            name)
        .string();
}

Material Colored(Color color) {
    Material m;
    m.color = color;
    return m;
}

}  // namespace

TEST_F(WindowFixture, LitBoxOnARoadUnderASkyWithAUiPanelAndText) {
    auto road = Mesh::Create(Shapes::Plane(8.0f, 40.0f));
    auto box = Mesh::Create(Shapes::Box());
    const Material grey = Colored(Rgba(120, 124, 130));
    const Material red = Colored(Rgba(230, 60, 50));
    // Lifts the box, one unit high about its own centre, by half its height so that it stands on
    // the road at y 0.
    const glm::mat4 boxModel = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.5f, 0.0f));

    FrameScene scene;
    scene.cameras.push_back(LookingAtOrigin());
    scene.lights.push_back(DirectionalLight{});
    scene.meshes.push_back({road.get(), &grey, glm::mat4(1.0f)});
    scene.meshes.push_back({box.get(), &red, boxModel});
    scene.shadows.push_back({glm::vec3(1.5f, 0.0f, -1.0f), 0.5f, 0.5f});

    TextStyle style;
    style.fontSize = 40.0f;
    style.fontStyle = FontStyle::Bold;
    style.alignment = TextAlignment::MiddleCenter;
    const Rect panel{70, 60, 400, 120};
    const Color panelColor = Rgba(30, 40, 60);
    renderer().Ui().DrawRect(panel, panelColor, 24.0f);
    renderer().Ui().DrawText("Level 3", style, Colors::White, panel);
    renderer().RenderFrame(scene);

    ASSERT_TRUE(renderer().SaveScreenshot(ShotPath("lit_box.png")));
    ASSERT_TRUE(std::filesystem::file_size(ShotPath("lit_box.png")) > 1000);
    auto image = renderer().ReadPixels();
    ASSERT_TRUE(image);
    // The image is measured in drawable pixels, which can be more than the window's units, so its
    // width is compared with DrawableSize and not with Size.
    ASSERT_EQ(image->width, window().DrawableSize().x);
    const PixelChecks px{*image, renderer().PixelScale()};
    const glm::vec2 screen = renderer().ScreenSize();
    const CameraView& camera = scene.cameras[0];

    // Sky above the horizon: blue-ish.
    const Color sky = px.At(10, 5);
    EXPECT_GT(sky.b, sky.r) << "sky";
    // The box: red, its sunlit top brighter than its front.
    const glm::vec3 top = camera.WorldToScreen({0.0f, 1.0f, 0.1f}, screen);
    const glm::vec3 front = camera.WorldToScreen({0.0f, 0.5f, -0.5f}, screen);
    // Screen y grows downwards, so the sample lies 2 units below the projected point.
    const Color topColor = px.At(top.x, top.y + 2);
    const Color frontColor = px.At(front.x, front.y);
    // A ratio holds whether the face is lit brightly or dimly: the material has 230 red to 60
    // green, about 3.8 to 1, well above the 2 asked for.
    EXPECT_GT(frontColor.r, 2.0f * frontColor.g) << "box front is red";
    EXPECT_GT(Luma(topColor), Luma(frontColor) + 0.05f) << "light comes from above";
    // The shadow blob darkens the road under it, compared with the road on the other side.
    const glm::vec3 shadowed = camera.WorldToScreen({1.5f, 0.0f, -1.0f}, screen);
    const glm::vec3 open = camera.WorldToScreen({-1.5f, 0.0f, -1.0f}, screen);
    EXPECT_LT(Luma(px.At(shadowed.x, shadowed.y)), Luma(px.At(open.x, open.y)) - 0.08f) << "shadow blob";
    // Panel colour inside, rounded corner lets the sky through.
    EXPECT_TRUE(Near(px.At(panel.x + 20, panel.y + 60), panelColor)) << "panel fill";
    // With a radius of 24 the corner's arc is centred at (94, 84). This point, (71, 61), is about
    // 32.5 from it and so outside the panel. The next one, (100, 62), is 30 in from the left, past
    // the arc, where the top edge is straight.
    EXPECT_FALSE(Near(px.At(panel.x + 1, panel.y + 1), panelColor, 0.1f)) << "rounded corner";
    EXPECT_TRUE(Near(px.At(panel.x + 30, panel.y + 2), panelColor, 0.1f))
        << "the edge past the corner is filled";
    // Text: white pixels only around the centred text's measured box.
    const glm::vec2 size = renderer().MeasureText("Level 3", style);
    // The text is centred, so its box is laid out around the panel's centre, (270, 120): a
    // measured width of 140 would give x from 200 to 340. The count to the left of it stops 2
    // units short, to keep clear of soft glyph edges.
    const Rect textBox{panel.Center().x - size.x / 2, panel.Center().y - size.y / 2, size.x, size.y};
    const auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    EXPECT_GT(px.Count(textBox, white), 300) << "text drawn";
    EXPECT_EQ(px.Count({panel.x, panel.y, textBox.x - panel.x - 2, panel.height}, white), 0)
        << "left of the text";
}

// Cameras draw from the lowest depth up whatever their order in the list; viewports split the window.
TEST_F(WindowFixture, CamerasDrawByDepthIntoTheirViewports) {
    FrameScene scene;
    CameraView overlay;
    overlay.depth = 1;
    overlay.clearFlags = ClearFlags::SolidColor;
    overlay.background = Rgba(0, 200, 0);
    // Fractions of the window: the right half at full height. In a window 540 wide it starts at x
    // 270, so the sample at 100 falls to the left of it and the one at 400 inside.
    overlay.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    CameraView base;
    base.depth = 0;
    base.clearFlags = ClearFlags::SolidColor;
    base.background = Rgba(0, 0, 200);
    // The overlay is listed first on purpose: drawn in list order, the base's blue would be
    // cleared last.
    scene.cameras = {overlay, base};
    renderer().RenderFrame(scene);
    auto image = renderer().ReadPixels();
    ASSERT_TRUE(image);
    const PixelChecks px{*image, renderer().PixelScale()};
    EXPECT_TRUE(Near(px.At(100, 500), Rgba(0, 0, 200)));
    EXPECT_TRUE(Near(px.At(400, 500), Rgba(0, 200, 0)));
}

TEST_F(WindowFixture, ClipRectsMaskAndTexturesKeepTheirOrientation) {
    // Stretched over 200 by 200 units, each of the four texels fills a block of 100 by 100, so
    // samples at 50 and 150 hit block centres. Nearest filtering keeps the colours from mixing
    // between them.
    Image checker = Image::Filled(2, 2, Colors::White);
    checker.SetPixel(0, 0, Rgba(255, 0, 0));  // top-left
    checker.SetPixel(1, 1, Rgba(0, 0, 255));  // bottom-right
    auto texture = Texture::Create(checker, TextureFilter::Nearest);

    FrameScene scene;
    CameraView black;
    black.clearFlags = ClearFlags::SolidColor;
    black.background = Colors::Black;
    scene.cameras.push_back(black);
    UiDrawList& ui = renderer().Ui();
    ui.DrawRect({0, 0, 200, 200}, Colors::White, 0.0f, texture.get());
    // The rect spans 250 to 450 and the clip 300 to 350. The point at 325 lies in both, while 270
    // and 400 lie in the rect alone, one on each side of the clip.
    ui.PushClip({300, 300, 50, 50});
    ui.DrawRect({250, 250, 200, 200}, Rgba(255, 255, 0));
    ui.PopClip();
    renderer().RenderFrame(scene);

    auto image = renderer().ReadPixels();
    ASSERT_TRUE(image);
    const PixelChecks px{*image, renderer().PixelScale()};
    EXPECT_TRUE(Near(px.At(50, 50), Rgba(255, 0, 0))) << "image top-left at the rect's top-left";
    EXPECT_TRUE(Near(px.At(150, 150), Rgba(0, 0, 255)));
    EXPECT_TRUE(Near(px.At(150, 50), Colors::White));
    EXPECT_TRUE(Near(px.At(325, 325), Rgba(255, 255, 0))) << "inside the clip";
    EXPECT_TRUE(Near(px.At(270, 270), Colors::Black)) << "outside the clip";
    EXPECT_TRUE(Near(px.At(400, 400), Colors::Black));
}

TEST_F(WindowFixture, ParticlesAndTransparentMeshesBlendOverTheScene) {
    auto box = Mesh::Create(Shapes::Box({2, 2, 0.2f}));
    Material glass = Colored({1.0f, 1.0f, 1.0f, 0.5f});
    // Without lighting the result can be worked out: white at alpha 0.5 over black is 0.5 in each
    // channel. Blending a second layer of the box, such as its back, would give 0.75.
    glass.unlit = true;
    FrameScene scene;
    CameraView camera;
    camera.clearFlags = ClearFlags::SolidColor;
    camera.background = Colors::Black;
    scene.cameras.push_back(camera);
    scene.meshes.push_back({box.get(), &glass, glm::translate(glm::mat4(1.0f), glm::vec3(-1.5f, 0, 6))});
    scene.particles.push_back({glm::vec3(1.5f, 0, 6), 1.0f, Rgba(255, 200, 0)});
    renderer().RenderFrame(scene);
    auto image = renderer().ReadPixels();
    ASSERT_TRUE(image);
    const PixelChecks px{*image, renderer().PixelScale()};
    const glm::vec2 screen = renderer().ScreenSize();
    // The box is 0.2 deep around z 6, so the face turned to the camera is at z 5.9.
    const glm::vec3 glassAt = camera.WorldToScreen({-1.5f, 0, 5.9f}, screen);
    const glm::vec3 sparkAt = camera.WorldToScreen({1.5f, 0, 6}, screen);
    EXPECT_TRUE(Near(px.At(glassAt.x, glassAt.y), {0.5f, 0.5f, 0.5f, 1.0f}, 0.05f))
        << "half-transparent white";
    EXPECT_TRUE(Near(px.At(sparkAt.x, sparkAt.y), Rgba(255, 200, 0), 0.05f)) << "particle centre is solid";
}

// Copies of a mesh in one texture and shading are drawn together, each still in its own place, size and
// colour: a row of boxes in three colours is one draw, a box of another mesh or one unlit is one more each,
// and the sky is drawn around them.
TEST_F(WindowFixture, CopiesOfAMeshAreOneDrawEachInItsPlaceAndColour) {
    auto box = Mesh::Create(Shapes::Box());
    auto ball = Mesh::Create(Shapes::Sphere(0.5f, 16, 12));
    Material colours[3] = {Colored(Rgba(220, 40, 40)), Colored(Rgba(40, 200, 40)),
                           Colored(Rgba(40, 40, 220))};
    for (Material& m : colours) {
        m.unlit = true;
    }
    const Material litGrey = Colored(Rgba(150, 150, 150));
    FrameScene scene;
    CameraView camera;
    scene.cameras.push_back(camera);
    scene.lights.push_back(DirectionalLight{});
    const float xs[6] = {-1.5f, -0.9f, -0.3f, 0.3f, 0.9f, 1.5f};
    for (int i = 0; i < 6; ++i) {
        // Nearer and farther boxes alternate, and the far ones are twice the size.
        const float z = i % 2 == 0 ? 8.0f : 12.0f;
        const float size = i % 2 == 0 ? 0.5f : 1.0f;
        scene.meshes.push_back(
            {box.get(), &colours[i % 3],
             glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(xs[i] * z / 8.0f, 1.0f, z)),
                        glm::vec3(size))});
    }
    scene.meshes.push_back(
        {ball.get(), &colours[0], glm::translate(glm::mat4(1.0f), glm::vec3(0, -1.5f, 8))});
    scene.meshes.push_back({box.get(), &litGrey, glm::translate(glm::mat4(1.0f), glm::vec3(0, -1.5f, 12))});
    renderer().RenderFrame(scene);
    // Six boxes, the ball, the lit box and the sky.
    EXPECT_EQ(renderer().LastDrawCalls(), 4);

    auto image = renderer().ReadPixels();
    ASSERT_TRUE(image);
    const PixelChecks px{*image, renderer().PixelScale()};
    const glm::vec2 screen = renderer().ScreenSize();
    for (int i = 0; i < 6; ++i) {
        const float z = i % 2 == 0 ? 8.0f : 12.0f;
        const glm::vec3 centre = camera.WorldToScreen({xs[i] * z / 8.0f, 1.0f, z}, screen);
        EXPECT_TRUE(Near(px.At(centre.x, centre.y), colours[i % 3].color)) << "box " << i;
        // Just outside each box's own size: the sky.
        const float half = (i % 2 == 0 ? 0.5f : 1.0f) * 0.5f + 0.05f;
        const glm::vec3 above = camera.WorldToScreen({xs[i] * z / 8.0f, 1.0f + half, z - half}, screen);
        const Color sky = px.At(above.x, above.y - 1);
        EXPECT_GT(sky.b, sky.r) << "sky above box " << i;
    }
    const glm::vec3 ballAt = camera.WorldToScreen({0, -1.5f, 8}, screen);
    EXPECT_TRUE(Near(px.At(ballAt.x, ballAt.y), colours[0].color)) << "ball";
}

// Each number of lights, none to four, is drawn by its own program: a floor under n equal lights from above
// is brighter with each light added.
TEST_F(WindowFixture, EveryLightAddsToTheFloorUpToFourLights) {
    auto floor = Mesh::Create(Shapes::Plane(20.0f, 20.0f));
    const Material grey = Colored(Rgba(128, 128, 128));
    renderer().Settings().ambientSky = Rgba(20, 20, 20);
    renderer().Settings().ambientGround = Rgba(20, 20, 20);
    renderer().Settings().fog = false;
    float last = -1.0f;
    for (int lights = 0; lights <= 4; ++lights) {
        FrameScene scene;
        CameraView camera = LookingAtOrigin();
        camera.clearFlags = ClearFlags::SolidColor;
        scene.cameras.push_back(camera);
        for (int i = 0; i < lights; ++i) {
            scene.lights.push_back({glm::vec3(0.0f, -1.0f, 0.0f), Colors::White, 0.15f});
        }
        scene.meshes.push_back({floor.get(), &grey, glm::mat4(1.0f)});
        renderer().RenderFrame(scene);
        auto image = renderer().ReadPixels();
        ASSERT_TRUE(image);
        const PixelChecks px{*image, renderer().PixelScale()};
        const glm::vec3 at = camera.WorldToScreen({0.0f, 0.0f, 0.0f}, renderer().ScreenSize());
        const float luma = Luma(px.At(at.x, at.y));
        EXPECT_GT(luma, last + 0.03f) << lights << " lights";
        last = luma;
    }
}

// The first frames of interface alone go without a depth buffer; the first 3D frame gets one, so the nearer
// box still hides the farther one.
TEST_F(WindowFixture, DepthTestingHoldsAfterFramesOfInterfaceAlone) {
    FrameScene ui;
    CameraView backdrop;
    backdrop.clearFlags = ClearFlags::SolidColor;
    backdrop.background = Rgba(0, 0, 0);
    ui.cameras.push_back(backdrop);
    renderer().Ui().DrawRect({10, 10, 100, 100}, Rgba(255, 255, 0));
    // This frame has to come before the one with meshes: the change from one kind to the other is
    // what is tested.
    renderer().RenderFrame(ui);

    auto box = Mesh::Create(Shapes::Box());
    const Material nearRed = Colored(Rgba(230, 40, 40));
    const Material farBlue = Colored(Rgba(40, 40, 230));
    FrameScene scene;
    CameraView camera;
    camera.clearFlags = ClearFlags::SolidColor;
    camera.background = Rgba(0, 0, 0);
    scene.cameras.push_back(camera);
    scene.lights.push_back(DirectionalLight{});
    // Opaque meshes are drawn near to far, so without a depth test the far, larger box would cover the near.
    scene.meshes.push_back(
        {box.get(), &farBlue,
         glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 8.0f)), glm::vec3(3.0f))});
    // Added second although it is nearer. Seen from the origin the far box, three times the size
    // with its front at z 6.5, reaches 1.5 / 6.5 or about 0.23 to each side; this one, with its
    // front at 3.5, reaches about 0.14. Both therefore cover the middle of the picture, and depth
    // decides which is seen.
    scene.meshes.push_back(
        {box.get(), &nearRed, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 4.0f))});
    renderer().RenderFrame(scene);
    auto image = renderer().ReadPixels();
    ASSERT_TRUE(image);
    const PixelChecks px{*image, renderer().PixelScale()};
    const glm::vec2 centre = renderer().ScreenSize() * 0.5f;
    const Color middle = px.At(centre.x, centre.y);
    EXPECT_GT(middle.r, 2.0f * middle.b) << "the near box is in front";
}

// Textures drawn smaller than their pixels sample mipmap levels. Stripes one texel white, two black, shrunk
// four times: the mipmap level holds means of 0.25 to 0.5 everywhere, where sampling the full image would
// land on two black texels every third pixel.
TEST_F(WindowFixture, ShrunkTexturesAreAveragedByTheirMipmaps) {
    Image stripes = Image::Filled(64, 64, Colors::Black);
    for (int y = 0; y < 64; ++y) {
        // White columns are 0, 3, 6, 9 and so on, so a group of four holds one or two of them:
        // columns 0 to 3 have two, a mean of 0.5, and columns 4 to 7 have one, a mean of 0.25.
        for (int x = 0; x < 64; x += 3) {
            stripes.SetPixel(x, y, Colors::White);
        }
    }
    auto texture = Texture::Create(stripes, TextureFilter::Linear);
    FrameScene scene;
    CameraView black;
    black.clearFlags = ClearFlags::SolidColor;
    black.background = Colors::Black;
    scene.cameras.push_back(black);
    // 64 texels over 16 units make the fourfold shrink when a window unit is one pixel.
    renderer().Ui().DrawRect({96, 96, 16, 16}, Colors::White, 0.0f, texture.get());
    renderer().RenderFrame(scene);
    auto image = renderer().ReadPixels();
    ASSERT_TRUE(image);
    const PixelChecks px{*image, renderer().PixelScale()};
    // The rect covers x 96 to 111; its first and last columns are left out, as edges may blend
    // with the background.
    for (int x = 97; x < 111; ++x) {
        const Color c = px.At(static_cast<float>(x), 104.0f);
        // The limits leave 0.08 on each side of the expected 0.25 to 0.5. A column that sampled
        // black texels alone would be 0 and fail here.
        EXPECT_GT(c.r, 0.17f) << "at x " << x;
        EXPECT_LT(c.r, 0.58f) << "at x " << x;
    }
}

// Glyphs reach the atlas texture in later frames too: text first drawn in a second frame, and text drawn
// the frame after one whose glyphs overflowed the atlas (emptied, then filled again).
TEST_F(WindowFixture, TextFirstDrawnInLaterFramesIsDrawn) {
    // Each call renders one whole frame holding just this text and counts the bright pixels in its
    // rect, so the order of the calls below is the order of the frames. The atlas belongs to the
    // renderer and carries over from one call to the next.
    const auto litPixels = [&](const std::string& text, float fontSize, const Rect& rect) {
        FrameScene scene;
        CameraView black;
        black.clearFlags = ClearFlags::SolidColor;
        black.background = Colors::Black;
        scene.cameras.push_back(black);
        TextStyle style;
        style.fontSize = fontSize;
        style.fontStyle = FontStyle::Bold;
        style.wrap = false;
        renderer().Ui().DrawText(text, style, Colors::White, rect);
        renderer().RenderFrame(scene);
        auto image = renderer().ReadPixels();
        EXPECT_TRUE(image);
        const PixelChecks px{*image, renderer().PixelScale()};
        return image ? px.Count(rect, [](Color c) { return Luma(c) > 0.5f; }) : 0;
    };
    EXPECT_GT(litPixels("a", 24.0f, {10, 10, 100, 40}), 20);
    EXPECT_GT(litPixels("WXYZ", 40.0f, {10, 100, 400, 60}), 200) << "glyphs added in frame 2";
    // Its count is ignored: these 62 characters at size 250 are here to overflow the atlas, and
    // what matters is how the next frame draws.
    litPixels("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 250.0f, {0, 0, 540, 960});
    EXPECT_GT(litPixels("HELLO", 40.0f, {10, 400, 400, 60}), 200) << "after the atlas overflowed";
}

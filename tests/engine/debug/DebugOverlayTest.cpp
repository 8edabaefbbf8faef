/*
 * Runs a debug overlay inside a headless engine and reads back the texts it painted and the
 * figures it keeps. The overlay tests share one pattern: create the overlay on the fixture's
 * engine, place boxes in the scene, then call Frame(), which steps and renders once and hands over
 * the painted texts. The last two tests use no screen and check the box geometry behind the
 * outlines with values that can be worked out by hand.
 */
#include <engine/debug/DebugOverlay.h>
#include <engine/debug/GizmoBounds.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/input/InputModule.h>
#include <engine/input/InputScript.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/SphereCollider.h>
#include <engine/render/Camera.h>
#include <engine/render/NullRenderer.h>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <variant>
#include <vector>

namespace engine::debug {
namespace {

using render::Rect;

// A headless engine with input, physics and a recording 400 x 800 screen seen by a camera at the origin
// looking down +z.
class DebugOverlayTest : public ::testing::Test {
  protected:
    DebugOverlayTest() {
        screen.SetRecording(true);
        render::Renderer::SetCurrent(&screen);
        auto& camera = core::GameObject::Create("Camera").AddComponent<render::Camera>();
        camera.gameObject().SetTag("MainCamera");
    }
    // The current renderer is a global pointer to a member of this fixture. The destructor body
    // runs before the members are destroyed, so the pointer is cleared while the screen still
    // exists.
    ~DebugOverlayTest() override { render::Renderer::SetCurrent(nullptr); }

    physics::BoxCollider& Box(glm::vec3 position, bool trigger = false) {
        auto& box = core::GameObject::Create("Box").AddComponent<physics::BoxCollider>();
        box.transform().SetPosition(position);
        box.SetTrigger(trigger);
        return box;
    }

    // Steps one frame and draws it as the game would, returning the texts painted.
    std::vector<std::string> Frame() {
        // The step comes first, so the texts show the state of this very frame, including a key
        // that the script presses in it.
        engine.Step();
        screen.RenderFrame({});
        std::vector<std::string> texts;
        for (const auto& command : screen.LastUi()) {
            // Other UI commands are dropped, so an empty result means that no text was painted,
            // not that nothing was drawn.
            if (const auto* text = std::get_if<render::UiTextCommand>(&command)) {
                texts.push_back(text->text);
            }
        }
        return texts;
    }

    // Matches any part of a text, so a test need not know the whole line; "entities 42" would also
    // be found in "entities 420".
    static bool Has(const std::vector<std::string>& texts, const std::string& wanted) {
        for (const auto& text : texts) {
            if (text.find(wanted) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // The order of these members matters: input and physics hold on to the engine they are built
    // with, so it must be constructed before them and destroyed after them.
    core::Engine engine;
    input::InputModule input{engine};
    physics::PhysicsWorld physics{engine};
    render::NullRenderer screen{glm::vec2(400.0f, 800.0f)};
};

TEST_F(DebugOverlayTest, F3TogglesAnOverlayThatStartsHiddenAndCountsOnlyWhileShown) {
    DebugOverlay overlay(engine);
    int counted = 0;
    overlay.SetEntityCounter([&counted]() -> std::optional<std::size_t> {
        ++counted;
        return 42;
    });
    // Frames 1-3 hidden, F3 on frame 3 shows it, F3 again on frame 6 hides it.
    input.SetScript(input::InputScript::Parse("frame 3 key F3\nframe 6 key F3\n"));
    Box({0, 0, 10});

    for (int frame = 1; frame <= 2; ++frame) {
        EXPECT_TRUE(Frame().empty()) << frame;
    }
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(overlay.Stats().sceneObjects, 0u);

    const auto shown = Frame();
    EXPECT_TRUE(overlay.Visible());
    EXPECT_TRUE(Has(shown, "entities 42"));
    // The camera and the box.
    EXPECT_TRUE(Has(shown, "scene objects 2"));
    EXPECT_TRUE(Has(shown, "colliders 1 (0 triggers)"));
    EXPECT_FALSE(Has(shown, "draw calls")) << "no counter was given";
    EXPECT_GE(counted, 1);

    // Frames 4 and 5 pass with the overlay still shown; the script's second F3 arrives in frame 6,
    // the next one.
    Frame();
    Frame();
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(overlay.Visible());
    EXPECT_TRUE(overlay.Stats().gizmos.empty());
}

TEST_F(DebugOverlayTest, ShownFromTheStartItReportsFrameTimesDrawCallsAndOutlines) {
    DebugOverlay overlay(engine, {.visible = true});
    overlay.SetDrawCallCounter([] { return 7; });
    Box({0, 0, 10}, true);
    Box({0, 0, -10});    // behind the camera
    Box({0, 0, 500});    // beyond the outline range
    Box({1000, 0, 10});  // off screen
    auto& disabled = Box({0, 1, 10});
    // This box stands in view at depth 10, so only its disabled state keeps it out: five boxes are
    // made, four are counted and one is outlined.
    disabled.SetEnabled(false);

    const auto texts = Frame();
    EXPECT_TRUE(Has(texts, "draw calls 7"));
    EXPECT_TRUE(Has(texts, "colliders 4 (1 triggers)"));
    EXPECT_TRUE(Has(texts, "frame "));
    ASSERT_EQ(overlay.Stats().gizmos.size(), 1u);
    const auto& gizmo = overlay.Stats().gizmos.front();
    EXPECT_TRUE(gizmo.trigger);
    EXPECT_TRUE(gizmo.rect.Contains({200.0f, 400.0f})) << "around the screen's centre";

    // With the Frame() above this makes 201 steps, so the size check needs kHistory to be no
    // larger than that.
    for (int i = 0; i < 200; ++i) {
        engine.Step();
    }
    EXPECT_EQ(overlay.FrameHistory().size(), DebugOverlay::kHistory);
    EXPECT_GT(overlay.Stats().frameMs, 0.0f);
}

TEST_F(DebugOverlayTest, RemovesItsPainterAndHooksWhenDestroyed) {
    {
        // The inner scope destroys the overlay while the engine and screen live on, so the Frame()
        // after it would show any painter left registered.
        DebugOverlay overlay(engine, {.visible = true});
        EXPECT_FALSE(Frame().empty());
    }
    EXPECT_TRUE(Frame().empty());
}

TEST(ProjectBox, OutlinesWhatTheCameraSeesAndNothingElse) {
    // A pinhole: x and y divided by depth around a 400 x 800 screen's centre.
    const ScreenProjection project = [](const glm::vec3& p) {
        // The corner (0.5, 0.5, 9.5) lands at x 200 + 50 / 9.5 = 205.3 and y 400 - 50 / 9.5 =
        // 394.7. Y is subtracted because screen y grows downwards, and z passes through as the
        // depth.
        return glm::vec3(200.0f + 100.0f * p.x / p.z, 400.0f - 100.0f * p.y / p.z, p.z);
    };
    const Rect screen{0, 0, 400, 800};
    struct Case {
        const char* name;
        glm::vec3 at;
        std::optional<Rect> expected;
    };
    // The default box reaches 0.5 from its centre on each axis. In the cut case its right side
    // lies at x -19.5, and the far face (z 10.5) brings that nearest the centre: 200 - 1950 / 10.5
    // = 14.3. The left side falls off screen and is clipped to 0, which leaves a width of 14.3.
    const Case cases[] = {
        // The near face (z 9.5) is the wider one: the outline is its projection.
        {"ahead", {0, 0, 10}, Rect{200 - 50 / 9.5f, 400 - 50 / 9.5f, 100 / 9.5f, 100 / 9.5f}},
        {"straddling the camera", {0, 0, 0.2f}, std::nullopt},
        {"behind", {0, 0, -5}, std::nullopt},
        {"beyond range", {0, 0, 100}, std::nullopt},
        {"off to the side", {50, 0, 10}, std::nullopt},
        {"cut at the edge", {-20, 0, 10}, Rect{0, 400 - 50 / 9.5f, 200 - 1950 / 10.5f, 100 / 9.5f}},
    };
    for (const auto& c : cases) {
        const glm::mat4 matrix = glm::translate(glm::mat4(1.0f), c.at);
        const auto rect = ProjectBox(LocalBox{}, matrix, project, screen, 0.3f, 50.0f);
        // A mismatch must end the test here, since the checks below read the expected rectangle
        // whenever one was returned.
        ASSERT_EQ(rect.has_value(), c.expected.has_value()) << c.name;
        if (rect) {
            EXPECT_NEAR(rect->x, c.expected->x, 0.5f) << c.name;
            EXPECT_NEAR(rect->y, c.expected->y, 0.5f) << c.name;
            EXPECT_NEAR(rect->width, c.expected->width, 0.5f) << c.name;
            EXPECT_NEAR(rect->height, c.expected->height, 0.5f) << c.name;
        }
    }
}

TEST(ColliderBox, CoversBoxesSpheresAndCentres) {
    core::Engine engine;
    auto& object = core::GameObject::Create("Shapes");
    auto& box = object.AddComponent<physics::BoxCollider>();
    box.SetSize({2, 4, 6});
    box.SetCenter({0, 1, 0});
    auto& sphere = object.AddComponent<physics::SphereCollider>();
    sphere.SetRadius(3);
    const auto boxed = ColliderBox(box);
    ASSERT_TRUE(boxed);
    EXPECT_EQ(boxed->center, glm::vec3(0, 1, 0));
    // Half of the size (2, 4, 6); the sphere's box reaches its radius, 3, on each axis.
    EXPECT_EQ(boxed->halfExtents, glm::vec3(1, 2, 3));
    EXPECT_EQ(ColliderBox(sphere)->halfExtents, glm::vec3(3));
}

}  // namespace
}  // namespace engine::debug

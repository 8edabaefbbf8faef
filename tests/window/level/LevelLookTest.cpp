#include <test_support/Display.h>
#include <test_support/PixelChecks.h>
#include "LevelScene.h"

#include <ecs/game/views/CarView.h>
#include <ecs/game/views/PlayerView.h>

#include <engine/render/Camera.h>
#include <engine/render/GlRenderer.h>
#include <engine/render/Renderer.h>
#include <engine/render/SceneRenderer.h>
#include <engine/render/Window.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace doorzone::test {
namespace {

using engine::render::Color;

bool Greyish(Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.16f;
}

// Level 0 as the player first sees it through the follow camera: the road, the parked cars ahead and the
// rider are all drawn where the camera puts them.
TEST(LevelLook, StartOfLevelZeroShowsRoadCarsAndRider) {
    if (!doorzone::test::HasDisplay()) {
        GTEST_SKIP() << "no display; run under xvfb-run";
    }
    engine::render::Window window(doorzone::test::HiddenWindow());
    engine::render::GlRenderer renderer(window);
    engine::render::Renderer::SetCurrent(&renderer);
    struct Reset {
        ~Reset() { engine::render::Renderer::SetCurrent(nullptr); }
    } reset;
    {
        LevelScene scene(LevelScene::Options{});
        engine::render::SceneRenderer sceneRenderer(scene.engine);
        scene.Frames(3);
        const auto shot = std::filesystem::temp_directory_path() / "doorzone_level0.png";
        ASSERT_TRUE(renderer.SaveScreenshot(shot.string()));
        auto image = renderer.ReadPixels();
        ASSERT_TRUE(image);
        const PixelChecks px{*image, renderer.PixelScale()};
        const auto* camera = engine::render::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const Color sky = renderer.Settings().skyHorizon;

        // The road between the rider and the first cars: grey asphalt, not sky.
        const glm::vec3 road = camera->WorldToScreenPoint({-0.8f, 0.0f, 6.0f});
        const Color asphalt = px.At(road.x, road.y);
        EXPECT_TRUE(Greyish(asphalt)) << asphalt.r << "," << asphalt.g << "," << asphalt.b;
        EXPECT_FALSE(Near(asphalt, sky, 0.1f));

        // The rider's back, in the colours of its shirt and its bag, at the rider's place on screen.
        auto* player = engine::core::FindObjectOfType<PlayerView>();
        ASSERT_NE(player, nullptr);
        const glm::vec3 rider =
            camera->WorldToScreenPoint(player->ded->position() + glm::vec3(0.0f, 0.3f, 0.1f));
        const int back = px.Count({rider.x - 12.0f, rider.y - 12.0f, 24.0f, 24.0f}, [](Color c) {
            const bool shirt = c.r > 0.6f && c.g < 0.55f && c.b < 0.45f;
            const bool bag = c.r < 0.3f && c.g > 0.45f && c.b > 0.35f && c.g > c.r + 0.25f;
            return shirt || bag;
        });
        EXPECT_GT(back, 60) << "rider at " << rider.x << "," << rider.y;

        // Every car in view is painted over the road where it stands.
        int carsSeen = 0;
        for (CarView* car : engine::core::FindObjectsOfType<CarView>()) {
            const glm::vec3 at =
                camera->WorldToScreenPoint(car->transform().position() + glm::vec3(0.0f, 0.7f, -2.0f));
            if (at.z <= 0.0f || at.z > 80.0f || at.x < 0.0f || at.x >= 540.0f || at.y < 0.0f ||
                at.y >= 960.0f) {
                continue;
            }
            const int painted = px.Count({at.x - 2.0f, at.y - 2.0f, 4.0f, 4.0f},
                                         [asphalt](Color c) { return !Near(c, asphalt, 0.12f); });
            EXPECT_GT(painted, 0) << "car at " << car->transform().position().z;
            ++carsSeen;
        }
        EXPECT_GT(carsSeen, 2);
    }
}

}  // namespace
}  // namespace doorzone::test

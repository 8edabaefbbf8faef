#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/render/Mesh.h>

#include "WindowFixture.h"

using namespace engine::render;

namespace {

// Camera 6 m behind and 3 m above the origin, looking slightly down at it.
CameraView LookingAtOrigin() {
    CameraView camera;
    camera.world = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 3.0f, -6.0f)) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(26.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    return camera;
}

std::string ShotPath(const char* name) {
    const char* dir = std::getenv("DOORZONE_SHOT_DIR");
    return (std::filesystem::path(dir != nullptr ? dir : std::filesystem::temp_directory_path().string()) /
            name)
        .string();
}

}  // namespace

TEST_F(WindowFixture, LitBoxAndUiPanelWithText) {
    auto road = Mesh::Create(Shapes::Plane(8.0f, 40.0f));
    auto box = Mesh::Create(Shapes::Box());
    Material grey;
    grey.color = Rgba(120, 124, 130);
    Material red;
    red.color = Rgba(230, 60, 50);

    FrameScene scene;
    scene.cameras.push_back(LookingAtOrigin());
    scene.lights.push_back(DirectionalLight{});
    scene.meshes.push_back({road.get(), &grey, glm::mat4(1.0f)});
    scene.meshes.push_back({box.get(), &red, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.5f, 0.0f))});
    scene.shadows.push_back({glm::vec3(0.0f), 0.9f, 0.4f});

    TextStyle style;
    style.fontSize = 40.0f;
    style.fontStyle = FontStyle::Bold;
    style.alignment = TextAlignment::MiddleCenter;
    renderer().Ui().DrawRect({70, 60, 400, 120}, Rgba(30, 40, 60, 230), 24.0f);
    renderer().Ui().DrawText("Level 3", style, Colors::White, {70, 60, 400, 120});
    renderer().RenderFrame(scene);

    ASSERT_TRUE(renderer().SaveScreenshot(ShotPath("lit_box.png")));
    auto image = renderer().ReadPixels();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, window().DrawableSize().x);
}

/*
 * Checks the camera's mapping between world points and window pixels, in both directions and for
 * both projection kinds. Window y grows downward, and the third value of a projected point is its
 * distance along the view direction. The inverse is tested by projecting a point, casting a ray
 * through the resulting pixel and measuring how close the ray passes to the point.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/render/CameraView.h>

using namespace engine::render;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// The world is x right, y up, z forward: a camera at the origin sees +z in the centre, +x on the right and
// +y at the top of the window.
TEST(CameraViewTest, ProjectsWorldAxesOntoTheWindow) {
    CameraView camera;
    const glm::vec2 screen(400, 800);
    // The centre of a 400 by 800 window is (200, 400), and the point lies 10 units ahead.
    ExpectNear(camera.WorldToScreen({0, 0, 10}, screen), {200, 400, 10});
    EXPECT_GT(camera.WorldToScreen({1, 0, 10}, screen).x, 200.0f);
    EXPECT_LT(camera.WorldToScreen({0, 1, 10}, screen).y, 400.0f);
    EXPECT_LT(camera.WorldToScreen({0, 0, -10}, screen).z, 0.0f) << "behind the camera";

    // A camera turned +90 degrees about y looks along +x.
    camera.world = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    ExpectNear(camera.WorldToScreen({10, 0, 0}, screen), {200, 400, 10});
}

TEST(CameraViewTest, ScreenToRayInvertsWorldToScreen) {
    CameraView camera;
    camera.world = glm::translate(glm::mat4(1.0f), glm::vec3(1, 4, -8)) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), glm::vec3(1, 0, 0));
    const glm::vec2 screen(540, 960);
    for (ProjectionKind kind : {ProjectionKind::Perspective, ProjectionKind::Orthographic}) {
        camera.projection = kind;
        const glm::vec3 target(2, 1, 5);
        const glm::vec3 p = camera.WorldToScreen(target, screen);
        const Ray ray = camera.ScreenToRay({p.x, p.y}, screen);
        const glm::vec3 toTarget = target - ray.origin;
        // The ray fixes a line, not a depth, so the point on it nearest to the target is compared.
        // The dot product gives the distance along the ray only if the direction has unit length.
        const glm::vec3 closest = ray.origin + ray.direction * glm::dot(toTarget, ray.direction);
        ExpectNear(closest, target, 1e-2f);
    }
}

TEST(CameraViewTest, ViewportMapsIntoItsPartOfTheWindow) {
    CameraView camera;
    // Left 0.5, top 0 and half of each size: the centre is at 0.75 * 400 = 300 and 0.25 * 800 =
    // 200, so y is measured from the top.
    camera.viewport = {0.5f, 0.0f, 0.5f, 0.5f};
    ExpectNear(camera.WorldToScreen({0, 0, 10}, {400, 800}), {300, 200, 10});
}

TEST(CameraViewTest, OrthographicSizeIsHalfTheVisibleHeight) {
    CameraView camera;
    camera.projection = ProjectionKind::Orthographic;
    camera.orthographicSize = 5.0f;
    // With size 5 the view reaches 5 units up from its centre, so y = 5 lands on the top edge,
    // pixel 0.
    const glm::vec3 top = camera.WorldToScreen({0, 5, 10}, {400, 800});
    EXPECT_NEAR(top.y, 0.0f, 1e-3f);
    const glm::vec3 far = camera.WorldToScreen({0, 5, 100}, {400, 800});
    EXPECT_NEAR(far.y, 0.0f, 1e-3f) << "no perspective shrink";
}

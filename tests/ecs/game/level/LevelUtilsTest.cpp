/*
 * Checks the position helpers and the keyed anchor lookup on small hand-made inputs. Random
 * results are tested against their bounds over many draws, while the circle, rectangle and lookup
 * cases have fixed answers. An engine is created first in each test, and the lookup test makes its
 * objects under it.
 */
#include <ecs/game/level/GetPointFromScene.h>
#include <ecs/game/level/LevelUtils.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace doorzone {
namespace {

TEST(LevelUtils, RandomPositionsStayInTheirAreaAndValidateStrictly) {
    engine::core::EngineConfig config;
    config.seed = 3u;
    engine::core::Engine engine(config);
    for (int i = 0; i < 200; ++i) {
        // The corners have heights 5 and 9, yet the result must have y 0: only x and z are drawn
        // from the area.
        const glm::vec3 p = LevelUtils::CalculateRandomPosition({-2.0f, 5.0f, 10.0f}, {2.0f, 9.0f, 30.0f});
        EXPECT_TRUE(p.x >= -2.0f && p.x <= 2.0f && p.y == 0.0f && p.z >= 10.0f && p.z <= 30.0f);
    }
    // The angle is in radians and turns from x towards z. At a quarter turn with radius 2 the
    // point moves from z 3 to 5 and keeps x 1, up to float error.
    const glm::vec3 c =
        LevelUtils::RandomPositionFromCircleArea({1.0f, 2.0f, 3.0f}, 2.0f, std::numbers::pi_v<float> / 2.0f);
    EXPECT_NEAR(c.x, 1.0f, 1e-5f);
    EXPECT_EQ(c.y, 2.0f);
    EXPECT_NEAR(c.z, 5.0f, 1e-5f);

    // pos1 is the corner with the smaller x and the larger z.
    const glm::vec3 pos1{0.0f, 0.0f, 10.0f}, pos2{10.0f, 0.0f, 0.0f};
    // Points on an edge count as outside, as x 0 and z 10 show. Height is ignored, so y 7 is still
    // inside.
    const struct {
        glm::vec3 point;
        bool inside;
    } rows[] = {{{5.0f, 0.0f, 5.0f}, true},
                {{0.0f, 0.0f, 5.0f}, false},
                {{5.0f, 0.0f, 10.0f}, false},
                {{11.0f, 0.0f, 5.0f}, false},
                {{5.0f, 7.0f, 0.5f}, true}};
    for (const auto& row : rows) {
        EXPECT_EQ(LevelUtils::ValidatePoint(row.point, pos1, pos2), row.inside)
            << row.point.x << "," << row.point.z;
    }
}

TEST(GetPointFromScene, FindsTheFirstPointByExactKey) {
    engine::core::Engine engine;
    auto& object = engine::core::GameObject::Create("points");
    auto& points = object.AddComponent<GetPointFromScene>();
    auto& a = engine::core::GameObject::Create("a").transform();
    auto& b = engine::core::GameObject::Create("b").transform();
    // The key Car0 appears twice on purpose: the earlier entry must win.
    points.points = {{&a, "Car0"}, {&b, "Car0"}, {&b, "Player"}};
    EXPECT_EQ(&points.GetPoint("Car0"), &a);
    EXPECT_EQ(&points.GetPoint("Player"), &b);
    try {
        (void)points.GetPoint("player");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No position on scene with key player was found!");
    }

    auto& area = engine::core::GameObject::Create("area").AddComponent<QuadArea>();
    a.SetPosition({-1.0f, 4.0f, 2.0f});
    b.SetPosition({1.0f, 4.0f, 6.0f});
    area.point1 = &a;
    area.point2 = &b;
    points._quadArea = &area;
    const glm::vec3 p = points.GetRandomPoint();
    EXPECT_TRUE(p.x >= -1.0f && p.x <= 1.0f && p.y == 0.0f && p.z >= 2.0f && p.z <= 6.0f);
}

}  // namespace
}  // namespace doorzone

#include <gtest/gtest.h>

#include <content/level/LevelContent.h>

#include <engine/core/Animator.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/SameBits.h>
#include <engine/core/Templates.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

#include <test_support/HeadlessEngine.h>

namespace doorzone {
namespace {

using engine::core::GameObject;
using engine::core::Transform;

class LevelBehavioursTest : public ::testing::Test {
  protected:
    LevelBehavioursTest() : engine_(test::Seeded(1)) { content::RegisterLevelTemplates(engine_.templates()); }

    engine::core::Engine engine_;
};

// The pick-up's coin keeps the turn of a frame; a changed frame time must still turn it by the new amount.
TEST_F(LevelBehavioursTest, APickUpTurnsAsRotateWouldWhateverTheFrameTime) {
    GameObject& money = engine_.templates().Instantiate("Money");
    Transform* coin = money.transform().Find("Coin");
    ASSERT_NE(coin, nullptr);
    GameObject& reference = GameObject::Create("Reference");
    reference.transform().SetLocalRotation(coin->localRotation());
    for (const float scale : {1.0f, 1.0f, 0.5f, 0.5f, 2.0f, 1.0f}) {
        engine::core::Time::SetTimeScale(scale);
        engine_.Step();
        reference.transform().Rotate(glm::vec3(0.0f, 120.0f * engine::core::Time::deltaTime(), 0.0f));
        EXPECT_TRUE(engine::core::SameBits(coin->localRotation(), reference.transform().localRotation()))
            << "time scale " << scale;
    }
}

// Scooter riders share one cached sway pose per clip time: riders whose clips started apart must not
// take each other's pose.
TEST_F(LevelBehavioursTest, ScooterRidersSwayAtTheirOwnClipTime) {
    // The height swings by 0.03 at 1.6 cycles per unit of clip time; t = 0.15625 is a quarter
    // cycle and gives the peak, 0.03.
    auto sway = [](float t) { return 0.03f * std::sin(t * 1.6f * 2.0f * std::numbers::pi_v<float>); };
    GameObject& early = engine_.templates().Instantiate("Scooter");
    engine_.Step();
    engine_.Step();
    // Created two steps after the first scooter, so that the two clips run at different times.
    GameObject& late = engine_.templates().Instantiate("Scooter");
    for (int frame = 0; frame < 4; ++frame) {
        engine_.Step();
        for (GameObject* scooter : {&early, &late}) {
            const float t = scooter->GetComponent<engine::core::Animator>()->stateTime();
            EXPECT_FLOAT_EQ(scooter->transform().Find("Rider")->localPosition().y, sway(t))
                << "frame " << frame;
        }
    }
    // Without this check the test could pass with one shared pose, because equal clip times would
    // give equal heights.
    EXPECT_NE(early.GetComponent<engine::core::Animator>()->stateTime(),
              late.GetComponent<engine::core::Animator>()->stateTime());
}

// The legs are posed from the crank: each shoe must stay on its pedal, half a turn apart, the pedals
// going round the crank, while the rider pedals (the clip runs at the speed's cadence); the crank arms
// turn with them, each ending under its shoe.
TEST_F(LevelBehavioursTest, TheRidersShoesStayOnThePedalsAsTheyGoRound) {
    GameObject& player = engine_.templates().Instantiate("Player");
    Transform* bicycle = player.transform().Find("Bicycle");
    ASSERT_NE(bicycle, nullptr);
    Transform* shinL = bicycle->Find("Lean/Ded/LegL/Shin");
    Transform* shinR = bicycle->Find("Lean/Ded/LegR/Shin");
    ASSERT_NE(shinL, nullptr);
    ASSERT_NE(shinR, nullptr);
    Transform* crankArms = bicycle->Find("Lean/Strolle/Crank");
    ASSERT_NE(crankArms, nullptr);
    // The crank, the crank's radius and the ankle's height over the pedal, in the bicycle's space.
    const glm::vec3 crank{0.0f, 0.34f, 0.02f};
    const float radius = 0.17f;
    const float ankleOverPedal = 0.08f;
    const float shin = 0.44f;
    float turned = 0.0f;
    glm::vec3 lastRight{0.0f};
    for (int frame = 0; frame < 40; ++frame) {
        engine_.Step();
        glm::vec3 pedals[2];
        int i = 0;
        for (Transform* leg : {shinL, shinR}) {
            const glm::vec3 ankle = bicycle->InverseTransformPoint(leg->TransformPoint({0.0f, -shin, 0.0f}));
            pedals[i] = ankle - glm::vec3(0.0f, ankleOverPedal, 0.0f);
            EXPECT_NEAR(glm::length(glm::vec2(pedals[i].y - crank.y, pedals[i].z - crank.z)), radius, 1e-3f)
                << "frame " << frame << " leg " << i;
            const float side = i == 0 ? -1.0f : 1.0f;
            const glm::vec3 armEnd =
                bicycle->InverseTransformPoint(crankArms->TransformPoint({0.0f, 0.0f, side * radius}));
            EXPECT_NEAR(glm::length(glm::vec2(armEnd.y - pedals[i].y, armEnd.z - pedals[i].z)), 0.0f, 1e-3f)
                << "frame " << frame << " leg " << i;
            ++i;
        }
        const glm::vec2 middle =
            (glm::vec2(pedals[0].y, pedals[0].z) + glm::vec2(pedals[1].y, pedals[1].z)) * 0.5f;
        EXPECT_NEAR(glm::length(middle - glm::vec2(crank.y, crank.z)), 0.0f, 1e-3f) << "frame " << frame;
        if (frame > 0) {
            turned += glm::length(pedals[1] - lastRight);
        }
        lastRight = pedals[1];
    }
    EXPECT_GT(turned, 0.5f) << "the pedals did not go round";
}

}  // namespace
}  // namespace doorzone

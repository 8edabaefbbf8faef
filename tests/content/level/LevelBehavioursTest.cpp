#include <gtest/gtest.h>

#include <content/level/LevelContent.h>

#include <engine/core/Animator.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/SameBits.h>
#include <engine/core/Templates.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include <cmath>
#include <numbers>

namespace doorzone {
namespace {

using engine::core::GameObject;
using engine::core::Transform;

class LevelBehavioursTest : public ::testing::Test {
  protected:
    LevelBehavioursTest() : engine_(Config()) { content::RegisterLevelTemplates(engine_.templates()); }

    static engine::core::EngineConfig Config() {
        engine::core::EngineConfig config;
        config.fixedStep = true;
        config.seed = 1;
        return config;
    }

    engine::core::Engine engine_;
};

// The pick-up's coin keeps the turn of a frame; a changed frame time must still turn it by the new amount.
TEST_F(LevelBehavioursTest, APickUpTurnsAsRotateWouldWhateverTheFrameTime) {
    GameObject& car = engine_.templates().Instantiate("Car");
    Transform* money = car.transform().Find("Money");
    ASSERT_NE(money, nullptr);
    money->gameObject().SetActive(true);
    Transform* coin = money->Find("Coin");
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
    auto sway = [](float t) { return 0.03f * std::sin(t * 1.6f * 2.0f * std::numbers::pi_v<float>); };
    GameObject& early = engine_.templates().Instantiate("Scooter");
    engine_.Step();
    engine_.Step();
    GameObject& late = engine_.templates().Instantiate("Scooter");
    for (int frame = 0; frame < 4; ++frame) {
        engine_.Step();
        for (GameObject* scooter : {&early, &late}) {
            const float t = scooter->GetComponent<engine::core::Animator>()->stateTime();
            EXPECT_FLOAT_EQ(scooter->transform().Find("Rider")->localPosition().y, sway(t))
                << "frame " << frame;
        }
    }
    EXPECT_NE(early.GetComponent<engine::core::Animator>()->stateTime(),
              late.GetComponent<engine::core::Animator>()->stateTime());
}

}  // namespace
}  // namespace doorzone

#include "LevelScene.h"

#include <content/level/LevelDesign.h>

#include <ecs/game/views/PlayerView.h>

#include <engine/physics/CharacterController.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace doorzone;
using doorzone::test::LevelScene;

namespace {

struct Landing {
    float z = 0.0f;  // past the ramp's foot, where the flight ended on the ground or in a gate
    std::int32_t multiplier = 0;
    // The rider's position at the end of every frame until a gate stopped it.
    std::vector<glm::vec3> path;
    float rampZ = 0.0f;
};

// Rides level 1 from 12 m before the ramp at a steady `speed` with frames of `frameTime` seconds, through
// the real forward step, until the win window is requested.
Landing RideOverTheRamp(float speed, double frameTime) {
    LevelScene play(LevelScene::Ride(1, 7, frameTime));
    play.Frames(2);
    play.Start();
    play.Frames(1);
    auto& world = play.World();
    const engine::ecs::Entity player = play.Player();
    auto* view = dynamic_cast<PlayerView*>(world.GetOrAdd<LinkComponent>(player).View);
    const engine::ecs::Entity ramp = EcsExtensions::GetEntity<RampComponent>(world);
    const float rampZ = world.GetOrAdd<PositionComponent>(ramp).Value.z;
    view->transform().SetPosition({0.0f, 0.05f, rampZ - 12.0f});

    Landing landing;
    landing.rampZ = rampZ;
    bool airborne = false;
    const int maxFrames = static_cast<int>(20.0 / frameTime);
    for (int f = 0; f < maxFrames && play.windows.empty(); ++f) {
        // A press every frame skips the decay, so the forward step moves at exactly `speed`.
        world.GetOrAdd<PlayerComponent>(player).speed = speed;
        play.Press();
        play.Frames();
        const bool grounded = view->controller->isGrounded();
        if (!world.Has<StopComponent>(player)) {
            landing.path.push_back(view->transform().position());
        }
        if (!grounded && view->transform().position().y > 1.0f) {
            airborne = true;
        }
        if (airborne && (grounded || world.Has<StopComponent>(player)) && landing.z == 0.0f) {
            landing.z = view->transform().position().z - rampZ;
        }
    }
    if (world.Has<XComponent>(player)) {
        landing.multiplier = world.GetOrAdd<XComponent>(player).Value;
    }
    return landing;
}

TEST(FrameRate, TheRampLandingIsTheSameAt30And60FramesPerSecond) {
    for (const float speed : {10.0f, 20.0f, 30.0f, 50.0f}) {
        SCOPED_TRACE(speed);
        const Landing at60 = RideOverTheRamp(speed, 1.0 / 60.0);
        const Landing at30 = RideOverTheRamp(speed, 1.0 / 30.0);
        EXPECT_GT(at60.z, 0.0f);
        // Seen a frame later at most: the end of a 30 fps frame is the end of every second 60 fps frame.
        EXPECT_NEAR(at30.z, at60.z, speed / 30.0f + 0.01f);
        EXPECT_EQ(at30.multiplier, at60.multiplier);
        EXPECT_GT(at60.multiplier, 0);
        // The same path up the slope and through the air.
        float worst = 0.0f;
        for (std::size_t k = 0; k < at30.path.size() && 2 * k + 1 < at60.path.size(); ++k) {
            worst = std::max(worst, glm::length(at30.path[k] - at60.path[2 * k + 1]));
        }
        EXPECT_LT(worst, 0.02f);
    }
}

// The gate that pays is the floor the rider lands on (its number is painted there): the rider's first
// point near the floor after the flight lies on the paid gate's pad, at every ramp speed.
TEST(FrameRate, TheGatePaidIsTheFloorTheRiderLandsOn) {
    for (float speed = 10.0f; speed <= 50.0f; speed += 1.0f) {
        SCOPED_TRACE(speed);
        const Landing landing = RideOverTheRamp(speed, 1.0 / 60.0);
        bool airborne = false;
        float touchDown = -1.0f;
        for (const glm::vec3& at : landing.path) {
            airborne = airborne || at.y > 1.0f;
            if (airborne && at.y < content::design::kGateTriggerTop + 0.05f) {
                touchDown = at.z - landing.rampZ;
                break;
            }
        }
        ASSERT_GE(touchDown, 0.0f) << "no touch-down seen";
        std::int32_t floor = 0;
        for (const auto& gate : content::design::kGates) {
            if (touchDown >= gate.fromZ && touchDown < gate.toZ) {
                floor = gate.x;
            }
        }
        EXPECT_EQ(landing.multiplier, floor) << "landed " << touchDown << " m past the ramp's foot";
    }
}

}  // namespace

#include "LevelScene.h"

#include <ecs/game/views/PlayerView.h>
#include <ecs/game/views/xView.h>

#include <engine/physics/CharacterController.h>

#include <gtest/gtest.h>

namespace doorzone::test {
namespace {

using engine::core::FindObjectsOfType;

// The multiplier the rider lands on when it rides at `speed` over the level's ramp (0 when it lands on
// none): the controller is carried the way forward motion carries it.
std::int32_t LandingMultiplier(float speed) {
    LevelScene::Options options;
    LevelScene scene(options);
    scene.Frames(1);
    const engine::ecs::Entity player = scene.With<PlayerComponent>()[0];
    player.Del<PositionComponent>();
    player.Del<RotationComponent>();
    auto* view = dynamic_cast<PlayerView*>(player.Get<LinkComponent>().View);
    const float rampZ = scene.With<RampComponent>()[0].Get<PositionComponent>().Value.z;
    view->transform().SetPosition({0.0f, 0.05f, rampZ - 12.0f});
    scene.engine.AddFrameHook(engine::core::FrameStage::Update, [view, speed] {
        view->controller->SimpleMove({0.0f, 0.0f, speed});
    });
    for (int frame = 0; frame < 900; ++frame) {
        scene.Frames(1);
        for (xView* gate : FindObjectsOfType<xView>()) {
            if (gate->Entity.Has<FinishEventComponent>()) {
                return gate->x;
            }
        }
    }
    return 0;
}

TEST(RampLanding, FasterRidesLandOnHigherGates) {
    const std::int32_t slowest = LandingMultiplier(10.0f);
    const std::int32_t fastest = LandingMultiplier(50.0f);
    std::int32_t previous = slowest;
    for (const float speed : {20.0f, 30.0f, 40.0f}) {
        const std::int32_t x = LandingMultiplier(speed);
        SCOPED_TRACE(speed);
        EXPECT_GE(x, previous);
        previous = x;
    }
    EXPECT_EQ(slowest, 1);
    EXPECT_EQ(fastest, 20);
}

}  // namespace
}  // namespace doorzone::test

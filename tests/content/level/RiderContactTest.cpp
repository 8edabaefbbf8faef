#include "LevelScene.h"

#include <ecs/game/views/CarView.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>

#include <engine/physics/CharacterController.h>

#include <gtest/gtest.h>

#include <cmath>

namespace doorzone::test {
namespace {

using engine::core::FindObjectsOfType;

// Through the real physics world: the rider's bicycle, on its side of the road, takes the pick-up in its
// lane; its car's door, swung open, is then in the rider's way.
TEST(RiderContact, BicycleTakesThePickUpInItsLaneAndMeetsTheOpenDoor) {
    LevelScene::Options options;
    options.level = 14;
    LevelScene scene(options);
    scene.Frames(1);
    MoneyView* target = nullptr;
    for (MoneyView* money : FindObjectsOfType<MoneyView>()) {
        if (std::abs(money->transform().position().x - scene.objects.settings->bicyclePosX) < 0.1f) {
            target = money;
            break;
        }
    }
    ASSERT_NE(target, nullptr) << "no pick-up in the rider's lane";
    const engine::ecs::Entity pickUp = target->Entity;
    CarView* car = target->GetComponentInParent<CarView>();
    ASSERT_TRUE(car->side);

    const engine::ecs::Entity player = scene.With<PlayerComponent>()[0];
    player.Del<PositionComponent>();
    player.Del<RotationComponent>();
    auto* view = dynamic_cast<PlayerView*>(player.Get<LinkComponent>().View);
    view->transform().SetPosition({0.0f, 0.05f, target->transform().position().z - 4.0f});
    scene.engine.AddFrameHook(engine::core::FrameStage::Update, [view] {
        view->controller->SimpleMove({0.0f, 0.0f, 10.0f});
    });
    for (int frame = 0; frame < 60 && !pickUp.Has<AddMoneyEventComponent>(); ++frame) {
        scene.Frames(1);
    }
    ASSERT_TRUE(pickUp.Has<AddMoneyEventComponent>());
    EXPECT_EQ(pickUp.Get<AddMoneyEventComponent>().goWith.Get(), &view->bicycle->gameObject());
    EXPECT_FALSE(target->gameObject().activeSelf());

    // Open the door at once and ride into it.
    car->door->SetRotation(engine::core::Transform::Euler({0.0f, 193.0f, 0.0f}));
    const engine::ecs::Entity door = car->door->gameObject().GetComponent<LinkableView>()->Entity;
    for (int frame = 0; frame < 240 && !door.Has<CrushEventComponent>(); ++frame) {
        scene.Frames(1);
    }
    EXPECT_TRUE(door.Has<CrushEventComponent>());
}

}  // namespace
}  // namespace doorzone::test

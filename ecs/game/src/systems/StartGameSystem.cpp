/*
 * Prepares the scene when the requested stage is Play. Players and scooters lose their position
 * and rotation components, and each zebra crossing gets a callback that turns an entering object
 * into a ZebraEventComponent for ZebraSystem.
 */
#include <ecs/game/systems/StartGameSystem.h>

#include <ecs/game/views/ZebraCrossingView.h>

#include <engine/core/GameObject.h>

namespace doorzone {

void StartGameSystem::Execute(engine::ecs::Entity entity) {
    engine::ecs::World& world = GetWorld();
    if (world.GetOrAdd<ChangeStageComponent>(entity).Value != EGameStage::Play) {
        return;
    }
    for (const uint32_t i : _players) {
        const engine::ecs::Entity player = _players.GetEntity(i);
        world.Del<PositionComponent>(player);
        world.Del<RotationComponent>(player);
    }
    for (const uint32_t i : _scooters) {
        const engine::ecs::Entity scooter = _scooters.GetEntity(i);
        world.Del<PositionComponent>(scooter);
        world.Del<RotationComponent>(scooter);
    }
    // The request sits on the game-stage entity, which is where crossings report.
    const engine::ecs::Entity stage = entity;
    for (ZebraCrossingView* crossing : engine::core::FindObjectsOfType<ZebraCrossingView>()) {
        crossing->SetTriggerAction([stage](engine::core::GameObject& entered) {
            if (stage.IsAlive()) {
                // There is one event component on the stage entity, so a second report before it
                // is handled replaces the first object.
                stage.GetWorld()->GetOrAdd<ZebraEventComponent>(stage).goWith = engine::core::Ref(entered);
            }
        });
    }
}

}  // namespace doorzone

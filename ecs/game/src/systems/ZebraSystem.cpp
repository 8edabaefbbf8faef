/*
 * Turns a scooter that has entered a zebra crossing, using the event set by the callback from
 * StartGameSystem. Objects that belong to no scooter are ignored.
 */
#include <ecs/game/systems/ZebraSystem.h>

#include <ecs/EcsFilterExt.h>
#include <ecs/game/systems/PlayStage.h>
#include <ecs/game/views/ScooterView.h>

namespace doorzone {

void ZebraSystem::Execute(engine::ecs::Entity entity) {
    if (!IsPlayStage(_stages)) {
        return;
    }
    engine::ecs::World& world = GetWorld();
    engine::ecs::Entity scooter;
    if (!EcsFilterExt::TryGetLinkOf(_scooters, world.GetOrAdd<ZebraEventComponent>(entity).goWith.Get(),
                                    scooter)) {
        return;
    }
    ILinkable* link = world.GetOrAdd<LinkComponent>(scooter).View;
    // The side comes from the scooter's current world x: above 0 is right, while 0 or less is
    // left.
    const bool right = link->Transform().position().x > 0.0f;
    world.GetOrAdd<SideComponent>(scooter).Value = right;
    if (auto* view = dynamic_cast<ScooterView*>(link)) {
        view->RotateScooter(right);
    }
}

}  // namespace doorzone

/*
 * Handles a hit on a scooter: the scooter is marked crushed, stopped and turned into a ragdoll,
 * then each player is crashed with it as the hazard. Hits on other objects are dropped.
 */
#include <ecs/game/systems/HitSystem.h>

#include "PlayerCrash.h"

#include <ecs/EcsFilterExt.h>
#include <ecs/game/views/PlayerView.h>
#include <ecs/game/views/ScooterView.h>

namespace doorzone {

void HitSystem::Execute(engine::ecs::Entity entity) {
    engine::ecs::World& world = GetWorld();
    engine::ecs::Entity scooter;
    const engine::core::GameObject* hit = world.GetOrAdd<HitEventComponent>(entity).goWith.Get();
    if (!EcsFilterExt::TryGetLinkOf(_scooters, hit, scooter) || world.Has<IsCrushedComponent>(scooter)) {
        return;
    }
    // The mark is what makes a later hit on the same scooter return above, so one scooter starts
    // the crash sequence once.
    world.GetOrAdd<IsCrushedComponent>(scooter);
    world.GetOrAdd<StopComponent>(scooter);
    auto* scooterView = dynamic_cast<ScooterView*>(world.GetOrAdd<LinkComponent>(scooter).View);
    if (scooterView != nullptr) {
        scooterView->EnableRagdoll();
    }
    for (const uint32_t i : _players) {
        CrashPlayer(world, _players.GetEntity(i), dynamic_cast<PlayerView*>(_players.Get2(i).View),
                    *_signalBus, scooterView != nullptr ? &scooterView->Transform() : nullptr);
        Feedback(EGameSound::ScooterHit, kVibrationMs);
    }
}

}  // namespace doorzone

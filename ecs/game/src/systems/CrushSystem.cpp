/*
 * Turns a door hit into a crash: each player goes through CrashPlayer with the door as the hazard,
 * and the door then rotates through two poses in turn.
 */
#include <ecs/game/systems/CrushSystem.h>

#include "PlayerCrash.h"

#include <ecs/game/views/PlayerView.h>

#include <engine/tween/Tweens.h>

namespace doorzone {

namespace tw = engine::tween;

void CrushSystem::Execute(engine::ecs::Entity entity) {
    engine::ecs::World& world = GetWorld();
    for (const uint32_t i : _players) {
        const engine::ecs::Entity player = _players.GetEntity(i);
        ILinkable* door = world.GetOrAdd<LinkComponent>(entity).View;
        CrashPlayer(world, player, dynamic_cast<PlayerView*>(_players.Get2(i).View), *_signalBus,
                    door != nullptr ? &door->Transform() : nullptr);

        // Without a linked door the crash still runs; only the swing is left out and the camera
        // frames the rider alone.
        if (door != nullptr) {
            tw::NewSequence()
                .Append(tw::Rotate(door->Transform(), kDoorOpenRotation, kDoorOpenSeconds))
                .Append(tw::Rotate(door->Transform(), kDoorSettleRotation, kDoorSettleSeconds));
        }
        Feedback(EGameSound::Crash, kVibrationMs);
    }
}

}  // namespace doorzone

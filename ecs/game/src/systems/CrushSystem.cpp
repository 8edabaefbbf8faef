#include <ecs/game/systems/CrushSystem.h>

#include "PlayerCrash.h"

#include <ecs/game/audio/IGameSoundPlayer.h>
#include <ecs/game/services/VibrationService.h>
#include <ecs/game/systems/PlayStage.h>
#include <ecs/game/views/PlayerView.h>

#include <engine/tween/Tweens.h>

namespace doorzone {

namespace tw = engine::tween;

void CrushSystem::Inject(engine::di::Injector& in) {
    in(_signalBus);
    in(_vibration);
    in.Optional(_sounds);
}

void CrushSystem::Execute(engine::ecs::Entity entity) {
    if (!IsPlayStage(_stages)) {
        return;
    }
    engine::ecs::World& world = GetWorld();
    for (const uint32_t i : _players) {
        const engine::ecs::Entity player = _players.GetEntity(i);
        ILinkable* door = world.GetOrAdd<LinkComponent>(entity).View;
        CrashPlayer(world, player, dynamic_cast<PlayerView*>(_players.Get2(i).View), *_signalBus,
                    door != nullptr ? &door->Transform() : nullptr);

        if (door != nullptr) {
            tw::NewSequence()
                .Append(tw::Rotate(door->Transform(), kDoorOpenRotation, kDoorOpenSeconds))
                .Append(tw::Rotate(door->Transform(), kDoorSettleRotation, kDoorSettleSeconds));
        }
        PlayGameSound(_sounds, EGameSound::Crash);
        _vibration->Vibrate(kVibrationMs);
    }
}

}  // namespace doorzone

/*
 * Tilts each rider by -20 degrees and back and blocks side changes meanwhile.
 * NotChangeSideComponent goes on first, and the unlock callback takes it off when the tilt
 * completes.
 */
#include <ecs/game/systems/SpringboardSystem.h>

#include "TiltSequence.h"

#include <ecs/game/level/PlayerConfigSettings.h>

namespace doorzone {

void SpringboardSystem::Execute(engine::ecs::Entity) {
    engine::ecs::World& world = GetWorld();
    for (const uint32_t i : _players) {
        const engine::ecs::Entity player = _players.GetEntity(i);
        world.GetOrAdd<NotChangeSideComponent>(player);
        const auto unlock = [player] {
            if (player.IsAlive()) {
                player.Del<NotChangeSideComponent>();
            }
        };
        if (engine::core::Transform* figure = RiderFigure(_players.Get1(i).View)) {
            TiltRider(*figure, -20.0f, TimingSpeed(_players.Get2(i).speed, _settings->minSpeed), 6.0f)
                .OnComplete(unlock);
        } else {
            // No figure means no tween to wait for, so the block must be lifted here or it would
            // stay.
            unlock();
        }
    }
    Feedback(EGameSound::Springboard, kVibrationMs);
}

}  // namespace doorzone

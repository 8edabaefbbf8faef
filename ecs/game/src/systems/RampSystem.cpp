/*
 * Marks each player with OnFinishComponent, which makes MoveSideSystem ignore swipes until
 * FinishSystem removes it, and tilts the rider by -30 degrees and back.
 */
#include <ecs/game/systems/RampSystem.h>

#include "TiltSequence.h"

#include <ecs/game/level/PlayerConfigSettings.h>

namespace doorzone {

void RampSystem::Execute(engine::ecs::Entity) {
    engine::ecs::World& world = GetWorld();
    for (const uint32_t i : _players) {
        world.GetOrAdd<OnFinishComponent>(_players.GetEntity(i));
        if (engine::core::Transform* figure = RiderFigure(_players.Get1(i).View)) {
            TiltRider(*figure, -30.0f, TimingSpeed(_players.Get2(i).speed, _settings->minSpeed), 2.5f);
        }
    }
    Feedback(EGameSound::Ramp, kVibrationMs);
}

}  // namespace doorzone

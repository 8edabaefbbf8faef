/*
 * Adds speedAdd to each player's speed per event; the gains accumulate, and no upper limit is
 * applied here.
 */
#include <ecs/game/systems/SpeedUpSystem.h>

#include <ecs/game/level/PlayerConfigSettings.h>

namespace doorzone {

void SpeedUpSystem::Inject(engine::di::Injector& in) {
    PlayEventSystem::Inject(in);
    in(_settings);
}

void SpeedUpSystem::Execute(engine::ecs::Entity) {
    Feedback(EGameSound::Press, kVibrationMs);
    for (const uint32_t i : _players) {
        _players.Get1(i).speed += _settings->speedAdd;
    }
}

}  // namespace doorzone

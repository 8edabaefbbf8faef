/*
 * Answers a press in the play stage with a sound, a vibration and extra speed for the player.
 */
#include <ecs/game/systems/SpeedUpSystem.h>

#include <ecs/game/audio/IGameSoundPlayer.h>
#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/services/VibrationService.h>
#include <ecs/game/systems/PlayStage.h>

namespace doorzone {

void SpeedUpSystem::Inject(engine::di::Injector& in) {
    in(_settings);
    in(_vibration);
    in.Optional(_sounds);
}

void SpeedUpSystem::Execute(engine::ecs::Entity) {
    if (!IsPlayStage(_stages)) {
        return;
    }
    PlayGameSound(_sounds, EGameSound::Press);
    _vibration->Vibrate(kVibrationMs);
    for (const uint32_t i : _players) {
        // No upper limit is applied here; MoveForwardSystem clamps the speed before using it.
        _players.Get1(i).speed += _settings->speedAdd;
    }
}

}  // namespace doorzone

/*
 * Credits a touched pick-up to the player, announces the new total, opens the door of the car it
 * belongs to, then gives sound and vibration. Outside the play stage, or with no player, the event
 * has no effect.
 */
#include <ecs/game/systems/AddMoneySystem.h>

#include "TiltSequence.h"

#include <ecs/game/audio/IGameSoundPlayer.h>
#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/services/VibrationService.h>
#include <ecs/game/systems/PlayStage.h>
#include <ecs/game/views/CarView.h>
#include <screens/signals/GameSignals.h>

namespace doorzone {

void AddMoneySystem::Inject(engine::di::Injector& in) {
    in(_signalBus);
    in(_vibration);
    in(_settings);
    in.Optional(_sounds);
}

void AddMoneySystem::Execute(engine::ecs::Entity entity) {
    if (!IsPlayStage(_stages) || _players.IsEmpty()) {
        return;
    }
    engine::ecs::World& world = GetWorld();
    // Copied before the reference below is taken, since GetOrAdd may add a MoneyComponent and so
    // move the storage that reference points into.
    const std::int32_t value = world.GetOrAdd<MoneyComponent>(entity).Value;
    std::int32_t& money = _players.Get3(0).Value;
    money += value;
    // The signal carries the new total, not the gain: 5 held plus 2 picked up sends 7.
    _signalBus->Fire(SignalUpdateMoney{money});

    if (ILinkable* pickUp = world.GetOrAdd<LinkComponent>(entity).View) {
        // A pick-up outside a car finds no CarView and still counts.
        if (auto* car = pickUp->Transform().gameObject().GetComponentInParent<CarView>(true)) {
            car->OpenDoor(TimingSpeed(_players.Get2(0).speed, _settings->minSpeed));
        }
    }
    PlayGameSound(_sounds, EGameSound::PickUp);
    _vibration->Vibrate(kVibrationMs);
}

}  // namespace doorzone

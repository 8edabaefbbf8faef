/*
 * Credits the value of a picked-up entity to the first player's money, publishes the new total and
 * opens the door of the car that holds the pick-up. The car is found by walking up from the
 * pick-up's own object, so the pick-up must still sit under it.
 */
#include <ecs/game/systems/AddMoneySystem.h>

#include "TiltSequence.h"

#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/views/CarView.h>
#include <screens/signals/GameSignals.h>

namespace doorzone {

void AddMoneySystem::Inject(engine::di::Injector& in) {
    PlayEventSystem::Inject(in);
    in(_signalBus);
    in(_settings);
}

void AddMoneySystem::Execute(engine::ecs::Entity entity) {
    if (_players.IsEmpty()) {
        return;
    }
    engine::ecs::World& world = GetWorld();
    const std::int32_t value = world.GetOrAdd<MoneyComponent>(entity).Value;
    std::int32_t& money = _players.Get3(0).Value;
    money += value;
    _signalBus->Fire(SignalUpdateMoney{money});

    if (ILinkable* pickUp = world.GetOrAdd<LinkComponent>(entity).View) {
        if (auto* car = pickUp->Transform().gameObject().GetComponentInParent<CarView>(true)) {
            // OpenDoor divides by this speed, so a stopped player's 0 is replaced by minSpeed
            // first.
            car->OpenDoor(TimingSpeed(_players.Get2(0).speed, _settings->minSpeed));
        }
    }
    Feedback(EGameSound::PickUp, kVibrationMs);
}

}  // namespace doorzone

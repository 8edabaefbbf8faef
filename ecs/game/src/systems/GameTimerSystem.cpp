/*
 * Advances the game clock during the play stage and announces each new whole second through a tick
 * event and an optional listener. Init seeds the running time and the cached second from the timer
 * component, so the starting value itself causes no tick.
 */
#include <ecs/game/systems/GameTimerSystem.h>

#include <ecs/game/systems/PlayStage.h>

#include <engine/core/Time.h>

namespace doorzone {

void GameTimerSystem::Init() {
    for (const uint32_t i : _timers) {
        const Timer& value = _timers.Get1(i).Value;
        _timer = value.ToFloat();
        _cacheSecond = value.ToInt();
    }
}

void GameTimerSystem::Run() {
    for (const uint32_t i : _changes) {
        if (i < _stages.GetEntitiesCount() && _stages.Get1(i).Value == EGameStage::DayEnd) {
            _timer = 0.0f;
        }
    }
    if (!IsPlayStage(_stages) || _timers.IsEmpty()) {
        return;
    }
    engine::ecs::World& world = GetWorld();
    const engine::ecs::Entity timerEntity = _timers.GetEntity(0);
    std::int32_t multiplier = world.GetOrAdd<MultiplierComponent>(timerEntity).Value;
    // A multiplier of 0 would freeze the clock, so it counts as normal speed.
    if (multiplier == 0) {
        multiplier = 1;
    }
    _timer += engine::core::Time::deltaTime() * kShareOfFrame * static_cast<float>(multiplier);

    Timer& value = world.GetOrAdd<TimerComponent>(timerEntity).Value;
    value.Increment(_timer);
    const std::int32_t second = value.ToInt();
    // Many frames fall within one second; the event and the listener run only when the whole
    // number changes.
    if (second == _cacheSecond) {
        return;
    }
    world.GetOrAdd<TimerTickEventComponent>(timerEntity).Second = second;
    _cacheSecond = second;
    const auto& listener = world.GetOrAdd<ListenerComponent<Timer>>(timerEntity);
    if (listener.Action) {
        listener.Action(value);
    }
}

}  // namespace doorzone

#pragma once

#include <ecs/Components.h>
#include <ecs/SystemKinds.h>

#include <engine/ecs/System.h>
#include <engine/ecs/World.h>

#include <cstdint>
#include <limits>

namespace doorzone {

// Counts playing time on the timer entity and raises TimerTickEventComponent when the whole-second count
// changes. Scheduled in both roles, so Init and Run each happen twice per pass; each run adds half of the
// frame time (times the multiplier), which makes the count follow game time.
class GameTimerSystem : public IEcsUpdateSystem, public engine::ecs::IInitSystem {
  public:
    // Each run adds this share of the frame time, since the schedule runs the step twice per frame.
    static constexpr float kShareOfFrame = 0.5f;

    // Starts from the timer entity's value (the last one wins when there are several).
    void Init() override;
    // A stage request seen while in DayEnd restarts the count; only Play counts.
    void Run() override;

    float timer() const { return _timer; }
    std::int32_t cacheSecond() const { return _cacheSecond; }

  private:
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
    engine::ecs::Filter<engine::ecs::Inc<TimerComponent>> _timers{*this};
    engine::ecs::Filter<engine::ecs::Inc<ChangeStageComponent>> _changes{*this};
    float _timer = 0.0f;
    std::int32_t _cacheSecond = std::numeric_limits<std::int32_t>::max();
};

}  // namespace doorzone

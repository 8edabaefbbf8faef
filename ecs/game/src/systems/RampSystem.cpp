#include <ecs/game/systems/RampSystem.h>

#include "TiltSequence.h"

#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/views/PlayerView.h>

namespace doorzone {

void RampSystem::Inject(engine::di::Injector& in) {
    PlayEventSystem::Inject(in);
    in(_settings);
}

void RampSystem::Execute(engine::ecs::Entity) {
    engine::ecs::World& world = GetWorld();
    for (const uint32_t i : _players) {
        world.GetOrAdd<OnFinishComponent>(_players.GetEntity(i));
        const float s = TimingSpeed(_players.Get2(i).speed, _settings->minSpeed);
        auto* view = dynamic_cast<PlayerView*>(_players.Get1(i).View);
        if (view != nullptr && view->ded != nullptr) {
            TiltRider(*view->ded, -30.0f, 0.5f / s * 10.0f, 50.0f / s / 2.5f, 50.0f / s / 2.5f);
        }
    }
    Feedback(EGameSound::Ramp, kVibrationMs);
}

}  // namespace doorzone

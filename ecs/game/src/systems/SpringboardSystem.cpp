#include <ecs/game/systems/SpringboardSystem.h>

#include "TiltSequence.h"

#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/views/PlayerView.h>

namespace doorzone {

void SpringboardSystem::Inject(engine::di::Injector& in) {
    PlayEventSystem::Inject(in);
    in(_settings);
}

void SpringboardSystem::Execute(engine::ecs::Entity) {
    engine::ecs::World& world = GetWorld();
    for (const uint32_t i : _players) {
        const engine::ecs::Entity player = _players.GetEntity(i);
        world.GetOrAdd<NotChangeSideComponent>(player);
        const float s = TimingSpeed(_players.Get2(i).speed, _settings->minSpeed);
        auto* view = dynamic_cast<PlayerView*>(_players.Get1(i).View);
        const auto unlock = [player] {
            if (player.IsAlive()) {
                player.Del<NotChangeSideComponent>();
            }
        };
        if (view != nullptr && view->ded != nullptr) {
            TiltRider(*view->ded, -20.0f, 0.5f / s * 10.0f, 50.0f / s / 6.0f, 50.0f / s / 6.0f)
                .OnComplete(unlock);
        } else {
            unlock();
        }
    }
    Feedback(EGameSound::Springboard, kVibrationMs);
}

}  // namespace doorzone

#include <ecs/game/systems/MoveScooterSystem.h>

#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/systems/PlayStage.h>
#include <ecs/game/views/ScooterView.h>

#include <engine/physics/CharacterController.h>

namespace doorzone {

void MoveScooterSystem::Inject(engine::di::Injector& in) {
    in(_settings);
}

void MoveScooterSystem::Run() {
    if (!IsPlayStage(_stages)) {
        return;
    }
    const float speed = _settings->minSpeed * 0.5f;
    for (const uint32_t i : _scooters) {
        auto* view = dynamic_cast<ScooterView*>(_scooters.Get1(i).View);
        if (view == nullptr || view->controller == nullptr) {
            continue;
        }
        view->controller->SimpleMove(view->Transform().forward() * speed);
    }
}

}  // namespace doorzone

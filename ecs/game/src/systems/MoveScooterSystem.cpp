#include <ecs/game/systems/MoveScooterSystem.h>

#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/systems/PlayStage.h>
#include <ecs/game/views/ScooterView.h>

#include <engine/physics/CharacterController.h>

#include <limits>
#include <typeinfo>

namespace doorzone {

namespace {

// The scooter view behind a link. The exact type test comes first: a dynamic_cast per scooter and frame
// cost more than the rest of this system's own work.
ScooterView* AsScooterView(ILinkable* link) {
    if (link != nullptr && typeid(*link) == typeid(ScooterView)) {
        return static_cast<ScooterView*>(link);
    }
    return dynamic_cast<ScooterView*>(link);
}

}  // namespace

void MoveScooterSystem::Inject(engine::di::Injector& in) {
    in(_settings);
}

void MoveScooterSystem::Run() {
    if (!IsPlayStage(_stages)) {
        return;
    }
    const float speed = _settings->minSpeed * 0.5f;
    float behind = -std::numeric_limits<float>::infinity();
    for (const uint32_t i : _players) {
        if (ILinkable* rider = _players.Get2(i).View) {
            behind = rider->Transform().position().z - kLeftBehind;
        }
    }
    for (const uint32_t i : _scooters) {
        ScooterView* view = AsScooterView(_scooters.Get1(i).View);
        if (view == nullptr || view->controller == nullptr) {
            continue;
        }
        engine::core::Transform& transform = view->Transform();
        if (transform.position().z < behind) {
            continue;
        }
        view->controller->SimpleMove(transform.forward() * speed);
    }
}

}  // namespace doorzone

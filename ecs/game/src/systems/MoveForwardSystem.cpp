/*
 * Rides the player forward on every run of the play stage. Speed drops while no press is present,
 * is clamped to the configured range, and then drives the character controller, the wheels and the
 * speed signal.
 */
#include <ecs/game/systems/MoveForwardSystem.h>

#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/systems/PlayStage.h>
#include <ecs/game/views/PlayerView.h>
#include <screens/signals/GameSignals.h>

#include <engine/core/Time.h>
#include <engine/physics/CharacterController.h>

#include <algorithm>
#include <cmath>

namespace doorzone {

void MoveForwardSystem::Inject(engine::di::Injector& in) {
    in(_signalBus);
    in(_settings);
}

// Splits a long frame into equal moves of about kMaxMoveStep at most. A frame 2.5 steps long
// becomes 3 moves, each a third of the frame; a zero-length frame still makes one move.
void MoveForwardSystem::MoveInSteps(engine::physics::CharacterController& controller, float speed,
                                    float deltaTime) {
    // The tolerance keeps a frame of exactly one step from being split in two by rounding.
    const int steps = std::max(1, static_cast<int>(std::ceil(deltaTime / kMaxMoveStep - 1e-3f)));
    const float step = deltaTime / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        controller.SimpleMove({0.0f, 0.0f, speed}, step);
    }
}

void MoveForwardSystem::Run() {
    if (!IsPlayStage(_stages)) {
        return;
    }
    const bool pressed = !_presses.IsEmpty();
    const float dt = engine::core::Time::deltaTime();
    engine::ecs::World& world = GetWorld();
    for (const uint32_t i : _players) {
        float& speed = _players.Get1(i).speed;
        if (!pressed) {
            speed -= _settings->speedSub * dt;
        }
        // SpeedUpSystem adds speed without a limit, so this clamp is what keeps it in range. It
        // also lifts a speed of 0 to the minimum.
        speed = std::min(std::max(speed, _settings->minSpeed), _settings->maxSpeed);

        auto* view = dynamic_cast<PlayerView*>(_players.Get2(i).View);
        if (view != nullptr) {
            if (view->controller != nullptr) {
                MoveInSteps(*view->controller, speed, dt);
            }
            view->RotateWeels(speed);
        }
        // Between the ramp and the finish the player keeps moving but the speed is no longer
        // published.
        if (world.Has<OnFinishComponent>(_players.GetEntity(i))) {
            continue;
        }
        _signalBus->Fire(SignalSpeed{static_cast<std::int32_t>(speed)});
    }
}

}  // namespace doorzone

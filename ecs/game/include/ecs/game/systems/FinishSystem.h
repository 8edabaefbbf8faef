#pragma once

#include <ecs/Components.h>
#include <ecs/game/systems/PlayEventSystem.h>

#include <engine/di/SignalBus.h>

#include <glm/vec3.hpp>

namespace doorzone {

// The first multiplier gate entered after the ramp ends the ride: fireworks, the rider stops, a 3.5 s win
// sequence plays, then XComponent takes the gate's multiplier and the win window opens. A gate before the
// ramp, or any later gate, does nothing.
class FinishSystem : public PlayEventSystem<FinishEventComponent> {
  public:
    static constexpr std::int64_t kVibrationMs = 50;
    // Length of the win sequence in its own timeline.
    static constexpr float kWinSequenceSeconds = 3.5f;
    // The rider's figure ("ded") leans into the win for kLeanSeconds, and straightens at kStraightenAt.
    static constexpr glm::vec3 kLeanRotation{0.0f, 75.0f, -16.0f};
    static constexpr glm::vec3 kStraightRotation{0.0f, 75.0f, 0.0f};
    static constexpr float kLeanSeconds = 0.5f;
    static constexpr float kStraightenAt = 3.0f;
    // The rider's camera pulls back onto the centre line over kCameraSeconds.
    static constexpr float kCameraSeconds = 3.0f;
    // When the view's win animation starts.
    static constexpr float kWinAnimationAt = 1.0f;

    void Inject(engine::di::Injector& in);

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<PlayerComponent, LinkComponent, OnFinishComponent>> _players{*this};
};

}  // namespace doorzone

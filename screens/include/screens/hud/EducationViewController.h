#pragma once

#include <screens/hud/EducationView.h>
#include <screens/signals/GameSignals.h>

#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

#include <simpleui/UiController.h>

#include <array>
#include <cstddef>

namespace doorzone {

// Shows and hides the first level's hints as the education signals say, pausing the ride while a hint is up.
// A shown card teaches: its hand plays the gesture over and over, and a bar with the seconds left shows how
// long the ride waits (the hint's time in the education system).
class EducationViewController : public SimpleUi::UiController<EducationView>,
                                public engine::di::IInitializable {
  public:
    void Inject(engine::di::Injector& in) override;
    // Subscribes to SignalEducation for the view's lifetime.
    void Initialize() override;

    // The swipe hand's sweep to either side (units), and one press of the tap hand (seconds).
    static constexpr float kSweep = 70.0f;
    static constexpr float kSweepSeconds = 0.6f;
    static constexpr float kTapSeconds = 0.35f;

  private:
    void OnEducation(const SignalEducation& signal);
    void Shown(std::size_t child);
    void Hidden(std::size_t child);
    void CountDown(std::size_t child);

    std::array<bool, 2> _shown{};
    std::array<float, 2> _shownAt{};

    engine::di::SignalBus* _signalBus = nullptr;
    engine::ecs::World* _world = nullptr;
};

}  // namespace doorzone

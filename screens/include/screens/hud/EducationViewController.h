#pragma once

#include <screens/hud/EducationView.h>
#include <screens/signals/GameSignals.h>

#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

#include <simpleui/UiController.h>

namespace doorzone {

// Shows and hides the first level's hints as the education signals say, pausing the ride while a hint is up.
class EducationViewController : public SimpleUi::UiController<EducationView>,
                                public engine::di::IInitializable {
  public:
    void Inject(engine::di::Injector& in) override;
    // Subscribes to SignalEducation for the view's lifetime.
    void Initialize() override;

  private:
    void OnEducation(const SignalEducation& signal);

    engine::di::SignalBus* _signalBus = nullptr;
    engine::ecs::World* _world = nullptr;
};

}  // namespace doorzone

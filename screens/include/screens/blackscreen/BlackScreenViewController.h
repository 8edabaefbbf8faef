#pragma once

#include <screens/blackscreen/BlackScreenView.h>
#include <screens/signals/GameSignals.h>

#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>

#include <simpleui/UiController.h>

namespace doorzone {

// Plays the black screen's fades on SignalBlackScreen, whether or not its window is open (the sender opens
// it). A finished hide closes the window (back on the Project layer) before the signal's Complete runs.
class BlackScreenViewController : public SimpleUi::UiController<BlackScreenView>,
                                  public engine::di::IInitializable {
  public:
    // Used when a signal's Duration is exactly 0.
    static constexpr float kDefaultDuration = 0.2f;

    void Inject(engine::di::Injector& in) override;
    // Subscribes to SignalBlackScreen for the life of the context.
    void Initialize() override;

  private:
    void OnBlackScreen(const SignalBlackScreen& signal);

    engine::di::SignalBus* _signalBus = nullptr;
};

}  // namespace doorzone

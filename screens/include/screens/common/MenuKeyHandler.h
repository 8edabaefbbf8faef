#pragma once

#include <engine/di/DiContainer.h>
#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>

#include <simpleui/WindowsController.h>

namespace doorzone {

// The system back key of a scene context: Esc, or the pad's start or back button. While riding (the HUD on
// top) it opens the in-game menu; in the menu it continues the ride; on the main menu it asks whether to quit
// (yes quits the game); over the question popup it answers no; over another popup it goes back (which the
// popup may refuse). Other windows have nothing to go back to, and nothing reacts while the black screen is
// up.
class MenuKeyHandler final : public engine::di::ITickable {
  public:
    void Inject(engine::di::Injector& in);
    void Tick() override;

    // What one press does.
    void OnBackKey();
    // Opens the in-game menu over a running ride; what a hidden window does.
    void PauseRide();

    static constexpr const char* kQuitQuestion = "Quit the game?";

  private:
    SimpleUi::IWindow* TopSceneWindow() const;

    engine::di::DiContainer* _container = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    SimpleUi::IWindowsController* _windows = nullptr;
};

}  // namespace doorzone

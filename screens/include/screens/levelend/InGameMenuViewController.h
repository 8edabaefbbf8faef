#pragma once

#include <screens/common/ISceneLoadingManager.h>
#include <screens/common/PauseService.h>
#include <screens/levelend/InGameMenuView.h>

#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

#include <simpleui/UiController.h>
#include <simpleui/WindowRoles.h>

namespace doorzone {

// The menu over a running level: continue, save a snapshot, or go back to the main menu. The level is
// frozen while it is open.
class InGameMenuViewController : public SimpleUi::UiController<InGameMenuView>,
                                 public SimpleUi::IDefaultSelectable,
                                 public engine::di::IInitializable {
  public:
    void Inject(engine::di::Injector& in) override;
    // Subscribes to the buttons' clicks.
    void Initialize() override;

    // Resumes the level and closes the menu.
    void Continue();
    // Asks the snapshot system to write the running level in the next frame; the menu stays open.
    void SaveGame();
    // Opens the settings popup over the menu; the level stays frozen.
    void OpenSettings();
    // Closes the menu and returns to the main menu behind the black screen; once per show. The level stays
    // frozen until its scene goes away.
    void GoMenu();

    // The main-menu button.
    engine::ui::Selectable* DefaultSelectable() override;

  protected:
    // Freezes the level and puts the selection on the main-menu button.
    void OnShow() override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    IPauseService* _pauseService = nullptr;
    ISceneLoadingManager* _sceneLoadingManager = nullptr;
    engine::ecs::World* _world = nullptr;
    bool _leaving = false;
};

}  // namespace doorzone

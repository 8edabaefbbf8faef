#pragma once

#include <screens/common/ISceneLoadingManager.h>
#include <screens/common/PlayerData.h>
#include <screens/menu/MainMenuView.h>

#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>

#include <simpleui/UiController.h>
#include <simpleui/WindowRoles.h>

namespace doorzone {

// The new-game button; it is the menu's default selection.
class MainMenuViewController : public SimpleUi::UiController<MainMenuView>,
                               public SimpleUi::IDefaultSelectable,
                               public engine::di::IInitializable {
  public:
    void Inject(engine::di::Injector& in) override;
    // Subscribes to the new-game and settings buttons' clicks.
    void Initialize() override;
    // Loads the level scene; once per show.
    void OnNewGame();
    // Opens the settings popup over the menu.
    void OpenSettings();
    // Quits the application.
    void Exit();
    // The NewGame button.
    engine::ui::Selectable* DefaultSelectable() override;

    static constexpr const char* kStorageNotice =
        "Saved data could not be read, so this game plays on defaults. The old files are kept.";

  protected:
    // Re-arms the new-game button and shows the storage notice when saved data could not be read.
    void OnShow() override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    ISceneLoadingManager* _sceneLoadingManager = nullptr;
    IGameDataManager* _gameDataManager = nullptr;
    IPlayerDataService* _playerData = nullptr;
    bool _leaving = false;
};

}  // namespace doorzone

#pragma once

#include <screens/common/ISceneLoadingManager.h>
#include <screens/common/PauseService.h>
#include <screens/levelend/InGameMenuView.h>

#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>
#include <engine/rx/Disposable.h>

#include <persistence/GameState.h>
#include <persistence/IGameStateService.h>

#include <cstdint>
#include <string>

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
    // Asks the snapshot system to write the running level in the next frame; the menu stays open and its
    // note says "Saving...", then "Saved" once the snapshot is on disk (or that it could not be saved), for
    // kNoteSeconds of real time.
    void SaveGame();
    // Opens the settings popup over the menu; the level stays frozen.
    void OpenSettings();
    // Closes the menu and returns to the main menu behind the black screen; once per show. The level stays
    // frozen until its scene goes away.
    void GoMenu();

    // The main-menu button.
    engine::ui::Selectable* DefaultSelectable() override;

    static constexpr const char* kSaving = "Saving...";
    static constexpr const char* kSaved = "Saved";
    static constexpr const char* kSaveFailed = "Could not save the game";
    static constexpr double kNoteSeconds = 2.0;

  protected:
    // Freezes the level and puts the selection on the main-menu button.
    void OnShow() override;
    void OnHide() override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    IPauseService* _pauseService = nullptr;
    ISceneLoadingManager* _sceneLoadingManager = nullptr;
    engine::ecs::World* _world = nullptr;
    IGameStateService<GameState>* _gameState = nullptr;
    bool _leaving = false;

    void ShowNote(const std::string& text);
    // Polls the snapshot's store every frame until the save asked for when it counted `savesBefore` ends.
    void WatchSave(std::uint64_t savesBefore);
    engine::rx::Disposable _saveWatch;
    engine::rx::Disposable _noteTimer;
};

}  // namespace doorzone

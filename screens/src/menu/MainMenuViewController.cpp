/*
 * Runs the main menu: the new-game button loads the game scene, the settings button opens a window
 * on top, and a notice appears when stored files could not be read. OnShow decides on the notice
 * by loading the player's record first and then asking which problems were reported. Once a new
 * game is starting, _leaving blocks both buttons until the menu is shown again.
 */
#include <screens/menu/MainMenuViewController.h>

#include <screens/common/CustomUIComponentExtensions.h>
#include <screens/settings/SettingsWindow.h>

#include <simpleui/SignalExtensions.h>

#include <persistence/StoredFileProblems.h>

#include <engine/platform/Application.h>

namespace doorzone {

void MainMenuViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_signalBus);
    in(_sceneLoadingManager);
    in(_gameDataManager);
    // Optional: without player data the menu still works, and the notice reflects only problems
    // reported by then.
    in.Optional(_playerData);
}

void MainMenuViewController::Initialize() {
    if (MainMenuView* view = View.Get(); view != nullptr && view->NewGame) {
        SimpleUi::CustomButton& button = *view->NewGame;
        CustomUIComponentExtensions::OnClickAsObservable(button)
            .Subscribe([this](engine::rx::Unit) { OnNewGame(); })
            .AddTo(button.gameObject());
    }
    if (MainMenuView* view = View.Get(); view != nullptr && view->Settings) {
        SimpleUi::CustomButton& button = *view->Settings;
        CustomUIComponentExtensions::OnClickAsObservable(button)
            .Subscribe([this](engine::rx::Unit) { OpenSettings(); })
            .AddTo(button.gameObject());
    }
}

void MainMenuViewController::OnShow() {
    _leaving = false;
    MainMenuView* view = View.Get();
    if (view == nullptr || !view->StorageNotice) {
        return;
    }
    // The progress record loads on first use: load it now, so that a record that cannot be read is told
    // here rather than after the player pressed Play.
    if (_playerData != nullptr) {
        _playerData->GetData();
    }
    // Read after GetData, since a failure during that load would be missed if the list were
    // checked earlier.
    const bool unreadable = !StoredFileProblems::Reported().empty();
    if (unreadable && view->StorageNoticeText) {
        view->StorageNoticeText->SetText(kStorageNotice);
    }
    // Set either way, so a notice left from an earlier showing is hidden when nothing is reported.
    view->StorageNotice->SetActive(unreadable);
}

void MainMenuViewController::OnNewGame() {
    if (_leaving) {
        return;
    }
    // Set before the load is requested, so a second press cannot ask for the scene twice.
    _leaving = true;
    _sceneLoadingManager->LoadScene(ToString(EScene::Game));
}

void MainMenuViewController::OpenSettings() {
    if (!_leaving) {
        SimpleUi::OpenWindow<SettingsWindow>(*_signalBus, SimpleUi::EWindowLayer::Local);
    }
}

void MainMenuViewController::Exit() {
    engine::platform::Application::Quit();
}

// Null when the view or its button is missing, so callers have to allow for no default.
engine::ui::Selectable* MainMenuViewController::DefaultSelectable() {
    MainMenuView* view = View.Get();
    return view != nullptr ? view->NewGame.Get() : nullptr;
}

}  // namespace doorzone

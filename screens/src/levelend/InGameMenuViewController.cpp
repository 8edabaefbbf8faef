/*
 * Runs the in-game menu: showing it pauses the game, and its buttons resume, save, open the
 * settings or leave for the main menu. Saving is asynchronous: SaveGame posts a request to the
 * world, WatchSave polls the game state every frame, and the note goes from saving to saved or
 * failed and then back to the hint. GoMenu sets _leaving, after which the other buttons do nothing
 * until the next OnShow.
 */
#include <screens/levelend/InGameMenuViewController.h>

#include <screens/blackscreen/BlackScreenWindow.h>
#include <screens/common/CustomUIComponentExtensions.h>
#include <screens/common/WidgetSelection.h>
#include <screens/settings/SettingsWindow.h>
#include <screens/signals/GameSignals.h>

#include <engine/render/Color.h>
#include <engine/rx/Timers.h>

#include <ecs/EventComponents.h>

#include <simpleui/SignalExtensions.h>

namespace doorzone {

void InGameMenuViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_signalBus);
    in(_pauseService);
    in(_sceneLoadingManager);
    in(_world);
    in(_gameState);
}

void InGameMenuViewController::Initialize() {
    InGameMenuView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    // Wires one button if the view has it. The step is copied into the subscription, which is tied
    // to the button's own object.
    const auto subscribe = [](engine::core::Ref<SimpleUi::CustomButton>& button, auto step) {
        if (SimpleUi::CustomButton* live = button.Get()) {
            CustomUIComponentExtensions::OnClickAsObservable(*live)
                .Subscribe([step](engine::rx::Unit) { step(); })
                .AddTo(live->gameObject());
        }
    };
    subscribe(view->GoMenu, [this] { GoMenu(); });
    subscribe(view->Continue, [this] { Continue(); });
    subscribe(view->SaveGame, [this] { SaveGame(); });
    subscribe(view->Settings, [this] { OpenSettings(); });
}

void InGameMenuViewController::OnShow() {
    _leaving = false;
    ShowNote(InGameMenuView::kHint);
    _pauseService->PauseGame(true);
    if (InGameMenuView* view = View.Get(); view != nullptr && view->GoMenu) {
        SelectWidget(*view->GoMenu);
    }
}

void InGameMenuViewController::Continue() {
    if (_leaving) {
        return;
    }
    // Time is released here, not in OnHide, so closing the window by itself does not resume the
    // game.
    _pauseService->PauseGame(false);
    SimpleUi::BackWindow(*_signalBus, SimpleUi::EWindowLayer::Local);
}

void InGameMenuViewController::OnHide() {
    // Both callbacks use this controller, so neither the polling nor the note timer may go on once
    // the menu is hidden.
    _saveWatch.Dispose();
    _noteTimer.Dispose();
}

void InGameMenuViewController::SaveGame() {
    if (_leaving) {
        return;
    }
    // The request is an event component on a fresh entity, left for the world's systems to pick
    // up.
    _world->GetOrAdd<SaveGameEventComponent>(_world->NewEntity());
    if (_gameState != nullptr) {
        // The count so far marks which save is ours. Without a game state the request still goes
        // out, but no progress is shown.
        WatchSave(_gameState->SaveCount());
    }
}

void InGameMenuViewController::WatchSave(std::uint64_t savesBefore) {
    // Pressing save again drops the earlier watch and timer; an old timer would otherwise replace
    // the new note with the hint.
    _saveWatch.Dispose();
    _noteTimer.Dispose();
    ShowNote(kSaving);
    // The menu freezes the level's time, not the frames: the snapshot system runs in the next frame and the
    // store's completions are polled every frame.
    _saveWatch = engine::rx::EveryUpdate().Subscribe([this, savesBefore](std::int64_t) {
        const SaveProgress progress = _gameState->LastSave();
        // Until the count rises, LastSave still describes an earlier save. With 3 saves before, a
        // result seen at count 3 is ignored, and at count 4 it is taken once it is no longer
        // pending.
        if (_gameState->SaveCount() <= savesBefore || progress == SaveProgress::Pending) {
            return;
        }
        // One result is enough; left running, the watch would set the note and restart the timer
        // every frame.
        _saveWatch.Dispose();
        ShowNote(progress == SaveProgress::Failed ? kSaveFailed : kSaved);
        // Runs on unscaled time because the menu holds the level's time still, and a scaled timer
        // would not advance.
        _noteTimer =
            engine::rx::Timer(kNoteSeconds, engine::rx::TimeMode::Unscaled).Subscribe([this](std::int64_t) {
                ShowNote(InGameMenuView::kHint);
            });
    });
}

void InGameMenuViewController::ShowNote(const std::string& text) {
    if (InGameMenuView* view = View.Get(); view != nullptr && view->Note) {
        view->Note->SetText(text);
    }
}

void InGameMenuViewController::OpenSettings() {
    if (!_leaving) {
        SimpleUi::OpenWindow<SettingsWindow>(*_signalBus, SimpleUi::EWindowLayer::Local);
    }
}

engine::ui::Selectable* InGameMenuViewController::DefaultSelectable() {
    InGameMenuView* view = View.Get();
    return view != nullptr ? view->GoMenu.Get() : nullptr;
}

void InGameMenuViewController::GoMenu() {
    if (_leaving) {
        return;
    }
    _leaving = true;
    SimpleUi::BackWindow(*_signalBus, SimpleUi::EWindowLayer::Local);
    SimpleUi::OpenWindow<BlackScreenWindow>(*_signalBus, SimpleUi::EWindowLayer::Project);
    // Complete captures the loading manager by pointer, not this controller, so it does not depend
    // on the menu that was just closed.
    ISceneLoadingManager* loading = _sceneLoadingManager;
    SignalBlackScreen signal;
    signal.IsShow = false;
    signal.Duration = 0.0f;
    signal.ChangeColor = engine::render::Colors::Clear;
    // The load waits in the black screen's completion, so the main menu is not requested before
    // that step is done.
    signal.Complete = [loading] { loading->LoadScene(ToString(EScene::MainMenu)); };
    _signalBus->Fire(signal);
}

}  // namespace doorzone

/*
 * Waits for a press on the start button, then opens the game HUD window and moves the level into
 * its Play stage. Initialize clears the education flag and wires the button, OnShow selects it,
 * and StartToPlay sets the flag again on level 0.
 */
#include <screens/hud/StartToPlayViewController.h>

#include <screens/common/CustomUIComponentExtensions.h>
#include <screens/common/WidgetSelection.h>
#include <screens/hud/GameHudWindow.h>

#include <ecs/EcsExtensions.h>

#include <simpleui/SignalExtensions.h>

namespace doorzone {

void StartToPlayViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_signalBus);
    in(_playerData);
    in(_world);
}

void StartToPlayViewController::Initialize() {
    // The flag sits in the shared player data, so a value set earlier would otherwise carry over
    // into this start.
    _playerData->GetData().isEducationStarted = false;
    if (StartToPlayView* view = View.Get(); view != nullptr && view->StartToPlay) {
        SimpleUi::CustomButton& button = *view->StartToPlay;
        CustomUIComponentExtensions::OnClickAsObservable(button)
            .Subscribe([this](engine::rx::Unit) { StartToPlay(); })
            .AddTo(button.gameObject());
    }
}

void StartToPlayViewController::StartToPlay() {
    SimpleUi::OpenWindow<GameHudWindow>(*_signalBus, SimpleUi::EWindowLayer::Local);
    if (StartToPlayView* view = View.Get()) {
        view->gameObject().SetActive(false);
    }
    EcsExtensions::SetStage(*_world, EGameStage::Play);
    CommonPlayerData& data = _playerData->GetData();
    // Levels count from 0 and the HUD shows Level + 1, so this is the level the player sees as 1.
    if (data.Level == 0) {
        data.isEducationStarted = true;
    }
}

void StartToPlayViewController::OnShow() {
    if (StartToPlayView* view = View.Get(); view != nullptr && view->StartToPlay) {
        SelectWidget(*view->StartToPlay);
    }
}

}  // namespace doorzone

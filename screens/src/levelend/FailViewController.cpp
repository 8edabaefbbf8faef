/*
 * Runs the failure screen: it fades in, selects the restart button and reloads the scene when that
 * button is pressed. The _leaving flag lets one press through per showing, and OnShow clears it.
 */
#include <screens/levelend/FailViewController.h>

#include <screens/common/CustomUIComponentExtensions.h>
#include <screens/common/UiExtensions.h>
#include <screens/common/WidgetSelection.h>

#include <engine/tween/Tweens.h>

namespace doorzone {

void FailViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_sceneLoadingManager);
}

void FailViewController::Initialize() {
    if (FailView* view = View.Get(); view != nullptr && view->Restart) {
        SimpleUi::CustomButton& button = *view->Restart;
        CustomUIComponentExtensions::OnClickAsObservable(button)
            .Subscribe([this](engine::rx::Unit) { Restart(); })
            .AddTo(button.gameObject());
    }
}

void FailViewController::OnShow() {
    _leaving = false;
    FailView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    if (view->canvasGroup) {
        UiExtensions::FadeInThenTakePresses(*view->canvasGroup, 0.5f);
    }
    if (view->Restart) {
        SelectWidget(*view->Restart);
    }
}

void FailViewController::Restart() {
    if (_leaving) {
        return;
    }
    _leaving = true;
    // Stops the running tweens before the reload, so that none keeps animating the scene being
    // replaced.
    engine::tween::KillAll(false);
    _sceneLoadingManager->ReloadScene();
}

}  // namespace doorzone

/*
 * Requests the main menu scene as soon as it is initialized. OnComplete disposes _disposable first
 * and then requests the same scene.
 */
#include <screens/menu/SplashScreenViewController.h>

namespace doorzone {

void SplashScreenViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_sceneLoadingManager);
}

void SplashScreenViewController::Initialize() {
    _sceneLoadingManager->LoadScene(ToString(EScene::MainMenu));
}

void SplashScreenViewController::OnComplete() {
    _disposable.Dispose();
    _sceneLoadingManager->LoadScene(ToString(EScene::MainMenu));
}

}  // namespace doorzone

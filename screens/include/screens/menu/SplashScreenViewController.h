#pragma once

#include <screens/common/ISceneLoadingManager.h>
#include <screens/menu/SplashScreenView.h>

#include <engine/di/Roles.h>
#include <engine/rx/Disposable.h>

#include <simpleui/UiController.h>

namespace doorzone {

// Asks for the main menu as soon as the splash context starts; the splash stays up until the black screen
// covers it.
class SplashScreenViewController : public SimpleUi::UiController<SplashScreenView>,
                                   public engine::di::IInitializable {
  public:
    void Inject(engine::di::Injector& in) override;
    void Initialize() override;
    // Disposes the pending work and loads the main menu.
    void OnComplete();

  private:
    ISceneLoadingManager* _sceneLoadingManager = nullptr;
    engine::rx::Disposable _disposable = engine::rx::Disposable::Empty();
};

}  // namespace doorzone

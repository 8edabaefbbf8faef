#pragma once

#include <screens/common/ISceneLoadingManager.h>
#include <screens/levelend/FailView.h>

#include <engine/di/Roles.h>

#include <simpleui/UiController.h>

namespace doorzone {

// Offers a restart of the failed level; nothing is settled or saved.
class FailViewController : public SimpleUi::UiController<FailView>, public engine::di::IInitializable {
  public:
    void Inject(engine::di::Injector& in) override;
    // Subscribes to the restart button's clicks.
    void Initialize() override;
    // Stops every running tween without completing it and reloads the level; once per show.
    void Restart();

  protected:
    void OnShow() override;

  private:
    ISceneLoadingManager* _sceneLoadingManager = nullptr;
    bool _leaving = false;
};

}  // namespace doorzone

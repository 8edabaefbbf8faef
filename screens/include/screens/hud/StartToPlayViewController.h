#pragma once

#include <screens/common/PlayerData.h>
#include <screens/hud/StartToPlayView.h>

#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

#include <simpleui/UiController.h>

namespace doorzone {

// The start button: opens the HUD, hides the start view and starts the ride; the first level starts its
// hints.
class StartToPlayViewController : public SimpleUi::UiController<StartToPlayView>,
                                  public engine::di::IInitializable {
  public:
    void Inject(engine::di::Injector& in) override;
    // Clears the hint flag and subscribes to the button's clicks.
    void Initialize() override;
    // What a click does.
    void StartToPlay();

  protected:
    // Selects the button, so Enter and the pad's A start the ride.
    void OnShow() override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    IPlayerDataService* _playerData = nullptr;
    engine::ecs::World* _world = nullptr;
};

}  // namespace doorzone

#pragma once

#include <screens/common/PlayerData.h>
#include <screens/hud/HUDView.h>
#include <screens/signals/GameSignals.h>

#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

#include <simpleui/UiController.h>

#include <cstdint>

namespace doorzone {
class PlayerConfigSettings;
}

namespace doorzone {

// Shows the speed, the level's money and the level number while the level runs. Each rise of the shown
// speed (a press has landed) pulses the speed readout and moves the gauge, so a press reads at once.
class HUDViewController : public SimpleUi::UiController<HUDView>, public engine::di::IInitializable {
  public:
    void Inject(engine::di::Injector& in) override;
    // Subscribes to speed, flame and money for the view's lifetime.
    void Initialize() override;

    // True once the flame's endless pulse has been started.
    bool CanFlame() const { return canFlame; }

  protected:
    // Level number, the money taken so far, and a fade in.
    void OnShow() override;
    void OnHide() override;

  private:
    void OnSpeed(const SignalSpeed& signal);
    void OnMoney(const SignalUpdateMoney& signal);
    void OnFlame(const SignalOnFlame& signal);
    void FadeTo(float alpha);
    void ShowSpeed(std::int32_t speed);

    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseSeconds = 0.08f;

    engine::di::SignalBus* _signalBus = nullptr;
    IPlayerDataService* _playerData = nullptr;
    engine::ecs::World* _world = nullptr;
    PlayerConfigSettings* _settings = nullptr;
    bool canFlame = false;
    std::int32_t _shownSpeed = 0;
};

}  // namespace doorzone

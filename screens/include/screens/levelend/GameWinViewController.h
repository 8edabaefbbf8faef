#pragma once

#include <screens/common/ISceneLoadingManager.h>
#include <screens/common/PlayerData.h>
#include <screens/levelend/GameWinView.h>

#include <engine/di/Roles.h>
#include <engine/ecs/World.h>

#include <simpleui/UiController.h>

#include <cstdint>

namespace doorzone {

// Settles the won level when shown (money times the gate's multiplier into the total, one level up, saved),
// shows the multiplier, the new total and a title that grows with the multiplier, and loads the next level.
class GameWinViewController : public SimpleUi::UiController<GameWinView>, public engine::di::IInitializable {
  public:
    void Inject(engine::di::Injector& in) override;
    // Subscribes to the next-level button's clicks.
    void Initialize() override;
    // Stops every running tween without completing it and loads the next level; once per show.
    void NextLevel();

    // Which of the four titles a multiplier earns: 0 for 2 or less, 1 for 3 to 5, 2 for 6 to 8, 3 for 9 or
    // more.
    static int TitleIndex(std::int32_t xValue);

    std::int32_t Money() const { return money; }
    std::int32_t XValue() const { return xValue; }
    std::int32_t EarnedMoney() const { return earnedMoney; }
    std::int32_t TotalMoney() const { return totalMoney; }

  protected:
    void OnShow() override;

  private:
    void Settle();
    void ShowResult();

    IPlayerDataService* _playerData = nullptr;
    IGameDataManager* _gameDataManager = nullptr;
    ISceneLoadingManager* _sceneLoadingManager = nullptr;
    engine::ecs::World* _world = nullptr;
    std::int32_t money = 0;
    std::int32_t xValue = 0;
    std::int32_t earnedMoney = 0;
    std::int32_t totalMoney = 0;
    bool _leaving = false;
};

}  // namespace doorzone

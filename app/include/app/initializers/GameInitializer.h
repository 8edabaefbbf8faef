/*
 * Prepares the level scene's start in two phases: the constructor only stores the dependencies
 * listed in InjectCtor, in the same order as its parameters, and the screens are touched later, in
 * Initialize.
 */
#pragma once

#include <screens/hud/TouchpadViewController.h>

#include <persistence/GameState.h>
#include <persistence/IGameStateService.h>

#include <rimoutils/IUiInitializable.h>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>

#include <vector>

namespace doorzone {

// Starts the level's screens: initialises every IUiInitializable in list order, opens the start window and
// then lets the touch pad through.
class GameInitializer : public engine::di::IInitializable {
  public:
    using InjectCtor =
        engine::di::Ctor<engine::di::SignalBus&, ITouchpadViewController&,
                         std::vector<RimoUtils::IUiInitializable*>, IGameStateService<GameState>&>;

    GameInitializer(engine::di::SignalBus& signalBus, ITouchpadViewController& touchpad,
                    std::vector<RimoUtils::IUiInitializable*> uiInitializables,
                    IGameStateService<GameState>& gameState)
        : _signalBus(signalBus),
          _touchpad(touchpad),
          _uiInitializables(std::move(uiInitializables)),
          _gameState(gameState) {}

    void Initialize() override;

  private:
    engine::di::SignalBus& _signalBus;
    ITouchpadViewController& _touchpad;
    // The vector belongs to this object, but the pointers in it are not owned: nothing here
    // deletes them, so their targets must still be alive when Initialize walks the list.
    std::vector<RimoUtils::IUiInitializable*> _uiInitializables;
    [[maybe_unused]] IGameStateService<GameState>& _gameState;
};

}  // namespace doorzone

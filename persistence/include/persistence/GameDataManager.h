/*
 * Answers whether a level is saved and clears stored data by forwarding to the snapshot service
 * and the progress service, keeping no state of its own.
 */
#pragma once

#include <persistence/CommonPlayerData.h>
#include <persistence/GameState.h>
#include <persistence/ICommonPlayerDataService.h>
#include <persistence/IGameDataManager.h>
#include <persistence/IGameStateService.h>

#include <engine/di/Injection.h>

namespace doorzone {

class GameDataManager final : public IGameDataManager {
  public:
    using Interfaces = engine::di::Interfaces<IGameDataManager>;
    using InjectCtor =
        engine::di::Ctor<IGameStateService<GameState>&, ICommonPlayerDataService<CommonPlayerData>&>;

    GameDataManager(IGameStateService<GameState>& gameState,
                    ICommonPlayerDataService<CommonPlayerData>& commonPlayerDataService)
        : _gameState(gameState), _commonPlayerDataService(commonPlayerDataService) {}

    // Reads the record in memory, so this turns true right after RemoveLiveGameState, before the
    // store has written anything.
    bool NewGame() const override { return _gameState.GetData().SaveState.empty(); }
    void RemoveAllData() override {
        _gameState.Remove();
        _commonPlayerDataService.Remove();
    }
    void RemoveCollectableData() override {}
    void RemoveNonCollectableData() override {
        _commonPlayerDataService.Remove();
        _gameState.Remove();
    }
    void RemoveLiveGameState() override {
        // Must come before Save, which takes no argument and hands over the current record: the
        // other way round, the old entities would be stored. Progress such as Level and TotalMoney
        // stays.
        _gameState.GetData().SaveState = {};
        _gameState.Save();
    }

  private:
    IGameStateService<GameState>& _gameState;
    ICommonPlayerDataService<CommonPlayerData>& _commonPlayerDataService;
};

}  // namespace doorzone

#pragma once

#include <persistence/CommonPlayerDataService.h>
#include <persistence/DaoEmpty.h>
#include <persistence/GameStateService.h>

#include <cstdint>

namespace engine::core {
class Engine;
}

namespace doorzone {

// `--level N`: the game scene on its own, generating level N and spawning it, with player data and snapshot
// kept in memory (nothing is read from or written to the player's files). Registers the level's templates
// and the scene; start it with engine.Start(LevelRun::kScene). Keep it alive until the engine has shut down.
class LevelRun {
  public:
    static constexpr const char* kScene = "Game";

    LevelRun(engine::core::Engine& engine, std::int32_t level);
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

  private:
    DaoEmpty<CommonPlayerData> _playerDao;
    CommonPlayerDataService _playerData{_playerDao};
    DaoEmpty<GameState> _stateDao;
    GameStateService _gameState{_stateDao};
};

}  // namespace doorzone

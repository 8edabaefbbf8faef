#pragma once

#include <persistence/GameState.h>
#include <persistence/IDao.h>
#include <persistence/IGameStateService.h>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>

#include <chrono>

namespace doorzone {

// The level snapshot of the running application: loaded once at start, replaced by each save event.
// Disposal (container teardown) waits, bounded, until the last saved snapshot is on disk.
class GameStateService final : public IGameStateService<GameState>,
                               public engine::di::IInitializable,
                               public engine::di::IDisposable {
  public:
    using Interfaces = engine::di::Interfaces<IGameStateService<GameState>>;
    using InjectCtor = engine::di::Ctor<IDao<GameState>&>;

    static constexpr std::chrono::milliseconds kFlushTimeout{3000};

    explicit GameStateService(IDao<GameState>& dao) : _dao(dao) {}

    // Loads the stored snapshot; none, one that cannot be parsed, or one that cannot be a level (logged and
    // kept aside by the store, see UnplayableReason) gives the empty record.
    void Initialize() override;
    GameState& GetData() override { return _data; }
    void Remove() override;
    void Save() override;
    std::uint64_t SaveCount() const override { return _saves; }
    SaveProgress LastSave() const override { return _dao.LastSave(); }
    void Dispose() override;

    // The empty record: no level saved.
    static GameState NullState() { return GameState{}; }

  private:
    IDao<GameState>& _dao;
    GameState _data = NullState();
    std::uint64_t _saves = 0;
};

}  // namespace doorzone

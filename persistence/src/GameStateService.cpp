#include <persistence/GameStateService.h>

namespace doorzone {

void GameStateService::Initialize() {
    std::optional<GameState> loaded = _dao.Load();
    _data = loaded ? std::move(*loaded) : NullState();
}

void GameStateService::Remove() {
    _data = NullState();
    _dao.Remove();
}

void GameStateService::Save() {
    ++_saves;
    _dao.Save(_data);
}

void GameStateService::Dispose() {
    _dao.Flush(kFlushTimeout);
}

}  // namespace doorzone

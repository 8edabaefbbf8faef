#include <persistence/GameStateService.h>

#include <engine/core/Log.h>

#include <exception>

namespace doorzone {

void GameStateService::Initialize() {
    std::optional<GameState> loaded;
    try {
        loaded = _dao.Load();
    } catch (const std::exception& e) {
        engine::core::Log().error("[GameStateService] Cannot read the level snapshot: {}", e.what());
    }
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

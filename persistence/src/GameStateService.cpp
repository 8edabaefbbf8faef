#include <persistence/GameStateService.h>

#include <engine/core/Log.h>

#include <exception>
#include <string>

namespace doorzone {

void GameStateService::Initialize() {
    std::optional<GameState> loaded;
    try {
        loaded = _dao.Load();
    } catch (const std::exception& e) {
        engine::core::Log().error("[GameStateService] Cannot read the level snapshot: {}", e.what());
    }
    if (loaded) {
        // Restored as it is, a snapshot that is no level would never end, or never start.
        if (const std::string why = UnplayableReason(*loaded); !why.empty()) {
            _dao.KeepAside(why);
            loaded.reset();
        }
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

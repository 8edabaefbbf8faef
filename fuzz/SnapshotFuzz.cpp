// The "gameState" file as the threaded store loads it. Contract: no crash; the file is left as it was; an
// accepted record saves and loads back to the same record (numbers within the text's 7 digits).
#include "FuzzSupport.h"

#include <persistence/GameState.h>
#include <persistence/GameStateService.h>
#include <persistence/JsonSerializer.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <cstddef>
#include <cstdint>

namespace {

using namespace doorzone;

// Load never starts a job; a Save would, and that is a broken contract here.
template <class T = void>
class NoExecutor final : public ISeparateThreadExecutor<T> {
  public:
    void Execute(std::function<T()>, std::function<void(T)>) override {
        FUZZ_CHECK(false && "a job was started");
    }
};
template <>
class NoExecutor<void> final : public ISeparateThreadExecutor<void> {
  public:
    void Execute(std::function<void()>, std::function<void()>) override {
        FUZZ_CHECK(false && "a job was started");
    }
};

bool Close(const std::optional<glm::vec3>& a, const std::optional<glm::vec3>& b) {
    return a.has_value() == b.has_value() &&
           (!a ||
            (fuzz::CloseFloat(a->x, b->x) && fuzz::CloseFloat(a->y, b->y) && fuzz::CloseFloat(a->z, b->z)));
}

bool Close(const std::optional<glm::quat>& a, const std::optional<glm::quat>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (fuzz::CloseFloat(a->x, b->x) && fuzz::CloseFloat(a->y, b->y) &&
                   fuzz::CloseFloat(a->z, b->z) && fuzz::CloseFloat(a->w, b->w)));
}

void CheckSame(const GameState& written, const GameState& read) {
    FUZZ_CHECK(written.SaveState.size() == read.SaveState.size());
    for (std::size_t i = 0; i < written.SaveState.size(); ++i) {
        const SaveState& a = written.SaveState[i];
        const SaveState& b = read.SaveState[i];
        FUZZ_CHECK(!b.IsCamera);
        FUZZ_CHECK(a.Prefab == b.Prefab);
        FUZZ_CHECK(a.Timer == b.Timer);
        FUZZ_CHECK(a.Uid == b.Uid);
        FUZZ_CHECK(Close(a.Position, b.Position));
        FUZZ_CHECK(Close(a.Rotation, b.Rotation));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NoExecutor<std::string> strings;
    static NoExecutor<DataPoolPtr> pools;
    static NoExecutor<> files;
    static const bool silenced = (fuzz::SilenceLog(), true);
    static_cast<void>(silenced);

    fuzz::ClearScratch();
    const std::string bytes(fuzz::AsText(data, size));
    // The first byte picks the file: the main one, or only the ".old" one left by a stop mid-replace.
    const bool asOld = size > 0 && (data[0] & 1) != 0;
    // Built once: each store allocates two 2 MiB pools.
    static ThreadedLocalStorageDao<GameState> dao(strings, pools, files, "gameState",
                                                  fuzz::ScratchFolder().string());
    const std::string path = asOld ? dao.oldFilePath() : dao.filePath();
    fuzz::WriteFile(path, bytes);

    GameStateService service(dao);
    service.Initialize();
    const std::optional<GameState> loaded = dao.Load();
    FUZZ_CHECK(fuzz::ReadFile(path) == bytes);
    if (!loaded) {
        FUZZ_CHECK(service.GetData().SaveState.empty());
        return 0;
    }
    // A record that cannot be a level is not restored (the store keeps a copy beside the file).
    const GameState restored = UnplayableReason(*loaded).empty() ? *loaded : GameStateService::NullState();
    FUZZ_CHECK(service.GetData() == restored || !(*loaded == *loaded));

    const std::string text = JsonSerializer<>::Serialize(*loaded);
    const std::optional<GameState> again = JsonSerializer<>::Deserialize<GameState>(text);
    FUZZ_CHECK(again.has_value());
    CheckSame(*loaded, *again);
    return 0;
}

// Saves snapshot after snapshot until it is killed, and reports on stdout each write that completed:
// "W <sequence>" once the file holds that record (-1 when what it reads back is not a complete record).
// The next snapshot is saved in the frame after the last one's write ended, so a write is always under way
// but none waits behind it: saved every frame, they queued up faster than a loaded machine writes them, and
// each write took longer than the one before. Every frame it also writes the progress record of the frame's
// sequence with the synchronous store and reports "P <sequence>" once that write returned.
// Usage: persistence_soak_child <folder> <entities> <first sequence>
#include "SoakRecord.h"

#include <persistence/DefaultSeparateThreadExecutor.h>
#include <persistence/LocalStorageDao.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <engine/core/Engine.h>
#include <engine/rx/FrameScheduler.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

using namespace doorzone;

// Hears the end of every file write, before the store starts the next one.
class ReportingExecutor final : public ISeparateThreadExecutor<> {
  public:
    void Execute(std::function<void()> action, std::function<void()> mainThreadAction) override {
        _inner.Execute(std::move(action), [this, next = std::move(mainThreadAction)] {
            Report();
            writing = false;
            next();
        });
    }
    ThreadedLocalStorageDao<GameState>* dao = nullptr;
    int entities = 0;
    bool writing = false;

  private:
    void Report() const {
        const std::optional<GameState> state = dao->Load();
        const std::int32_t sequence = state ? soak::SequenceOf(*state, entities) : -1;
        const std::string line = "W " + std::to_string(sequence) + "\n";
        static_cast<void>(::write(STDOUT_FILENO, line.data(), line.size()));
    }

    DefaultSeparateThreadExecutor<> _inner;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <folder> <entities> <first sequence>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const int entities = std::atoi(argv[2]);
    const std::int32_t first = std::atoi(argv[3]);

    engine::core::Engine engine(engine::core::EngineConfig{});
    engine::rx::FrameScheduler::Initialize();
    DefaultSeparateThreadExecutor<std::string> strings;
    DefaultSeparateThreadExecutor<DataPoolPtr> bytes;
    ReportingExecutor files;
    ThreadedLocalStorageDao<GameState> dao(strings, bytes, files, "gameState", folder);
    files.dao = &dao;
    files.entities = entities;
    LocalStorageDao<CommonPlayerData> progress("commonPlayerData", folder + "/");
    for (std::int32_t sequence = first;; ++sequence) {
        if (!files.writing) {
            files.writing = true;
            dao.Save(soak::MakeRecord(sequence, entities));
        }
        engine.Step();
        progress.Save(soak::MakeProgress(sequence));
        const std::string line = "P " + std::to_string(sequence) + "\n";
        static_cast<void>(::write(STDOUT_FILENO, line.data(), line.size()));
    }
}

// Every writer of stored files, checked on the order of its calls to the file layer: what a crash or a
// power cut at any moment needs, not just what a clean run shows.
#include "Support.h"

#include <persistence/CommonPlayerData.h>
#include <persistence/GameState.h>
#include <persistence/LocalStorageDao.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <engine/platform/Preferences.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace doorzone {
namespace {

using testing::ManualExecutor;
using testing::RecordedFileCalls;
using testing::TempFolder;

std::ptrdiff_t IndexOf(const std::vector<std::string>& calls, const std::string& call,
                       std::ptrdiff_t after = -1) {
    const auto from = calls.begin() + (after + 1);
    const auto found = std::find(from, calls.end(), call);
    return found == calls.end() ? -1 : found - calls.begin();
}

// The new bytes are on disk (the temporary file's fsync after its last write) before the rename makes them
// the file, and the folder's entry is on disk (its fsync) after the rename.
void ExpectDurableReplace(const std::vector<std::string>& calls, const std::string& temp,
                          const std::string& file, const std::string& folder) {
    std::ptrdiff_t lastWrite = -1;
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(calls.size()); ++i) {
        if (calls[static_cast<std::size_t>(i)] == "write " + temp) {
            lastWrite = i;
        }
    }
    ASSERT_GE(lastWrite, 0) << "no write of " << temp;
    const std::ptrdiff_t rename = IndexOf(calls, "rename " + temp + " " + file, lastWrite);
    ASSERT_GE(rename, 0) << "no rename of " << temp << " to " << file << " after its last write";
    const std::ptrdiff_t dataSync = IndexOf(calls, "fsync " + temp, lastWrite);
    EXPECT_TRUE(dataSync > lastWrite && dataSync < rename) << "the data is not flushed before the rename";
    EXPECT_GT(IndexOf(calls, "fsync " + folder, rename), rename)
        << "the folder is not flushed after the rename";
}

TEST(DurableWrites, EveryWriterFlushesTheDataBeforeTheRenameAndTheFolderAfterIt) {
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> write;
        const char* temp;
        const char* file;
    };
    const std::vector<Case> cases = {
        {"progress record",
         [](const std::string& folder) {
             LocalStorageDao<CommonPlayerData>("commonPlayerData", folder + "/")
                 .Save(CommonPlayerData{.Level = 3});
         },
         "commonPlayerData.tmp", "commonPlayerData"},
        {"level snapshot",
         [](const std::string& folder) {
             ManualExecutor<std::string> strings;
             ManualExecutor<DataPoolPtr> bytes;
             ManualExecutor<> files;
             ThreadedLocalStorageDao<GameState> dao(strings, bytes, files, "gameState", folder);
             GameState state;
             state.SaveState.emplace_back().Prefab = "Car";
             dao.Save(state);
             strings.Complete();
             bytes.Complete();
             files.Complete();
         },
         "gameState.new", "gameState"},
        {"preferences",
         [](const std::string& folder) {
             engine::platform::Preferences prefs(folder + "/prefs.json");
             prefs.SetInt("musicon", 1);
             ASSERT_TRUE(prefs.Save());
         },
         "prefs.json.tmp", "prefs.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // A first version exists, so the write replaces one.
        c.write(folder.str());
        RecordedFileCalls recorded;
        c.write(folder.str());
        ExpectDurableReplace(recorded.calls(), folder / c.temp, folder / c.file, folder.str());
    }
}

}  // namespace
}  // namespace doorzone

// A stored file that exists but cannot be read (a link, a folder, no permission) must survive the game:
// loading says so, and the first save or remove moves it aside before anything takes its name.
#include "Support.h"

#include <persistence/CommonPlayerData.h>
#include <persistence/GameState.h>
#include <persistence/IDao.h>
#include <persistence/LocalStorageDao.h>
#include <persistence/StoredFileProblems.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <engine/core/Log.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace doorzone {
namespace {

namespace fs = std::filesystem;
using testing::ManualExecutor;
using testing::ReadFile;
using testing::RecordedFileCalls;
using testing::TempFolder;
using testing::WriteFile;

// One store of each kind over a folder, with a save that runs to the disk.
class Store {
  public:
    virtual ~Store() = default;
    virtual std::string Path() const = 0;
    virtual void Load() = 0;
    virtual void SaveLevel(int level) = 0;
    virtual void Remove() = 0;
    // The stored record's text after SaveLevel(level).
    virtual std::string Stored(int level) const = 0;
};

class ProgressStore final : public Store {
  public:
    explicit ProgressStore(const std::string& folder) : dao_("commonPlayerData", folder + "/") {}
    std::string Path() const override { return dao_.filePath(); }
    void Load() override { dao_.Load(); }
    void SaveLevel(int level) override { dao_.Save(CommonPlayerData{.Level = level}); }
    void Remove() override { dao_.Remove(); }
    std::string Stored(int level) const override {
        return JsonUtility::Serialize(CommonPlayerData{.Level = level});
    }

  private:
    LocalStorageDao<CommonPlayerData> dao_;
};

class SnapshotStore final : public Store {
  public:
    explicit SnapshotStore(const std::string& folder) : dao_(strings_, bytes_, files_, "gameState", folder) {}
    std::string Path() const override { return dao_.filePath(); }
    void Load() override { dao_.Load(); }
    void SaveLevel(int level) override {
        dao_.Save(Record(level));
        while (!strings_.jobs.empty() || !bytes_.jobs.empty() || !files_.jobs.empty()) {
            if (!strings_.jobs.empty()) {
                strings_.Complete();
            } else if (!bytes_.jobs.empty()) {
                bytes_.Complete();
            } else {
                files_.Complete();
            }
        }
    }
    void Remove() override { dao_.Remove(); }
    std::string Stored(int level) const override { return JsonSerializer<>::Serialize(Record(level)); }

  private:
    static GameState Record(int level) {
        GameState state;
        state.SaveState.emplace_back().Uid = RimoUtils::Uid(level);
        return state;
    }
    ManualExecutor<std::string> strings_;
    ManualExecutor<DataPoolPtr> bytes_;
    ManualExecutor<> files_;
    ThreadedLocalStorageDao<GameState> dao_;
};

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<Store>(const std::string&)> make;
};
const std::vector<StoreKind> kStores = {
    {"progress", [](const std::string& folder) { return std::make_unique<ProgressStore>(folder); }},
    {"snapshot", [](const std::string& folder) { return std::make_unique<SnapshotStore>(folder); }},
};

// Puts something unreadable at path; `outside` is a file beside the data folder a link may point to.
struct Fault {
    const char* name;
    std::function<void(const std::string& path, const std::string& outside, RecordedFileCalls& calls)> plant;
};
const std::vector<Fault> kFaults = {
    {"link to a file outside", [](const std::string& path, const std::string& outside,
                                  RecordedFileCalls&) { fs::create_symlink(outside, path); }},
    {"dangling link", [](const std::string& path, const std::string&,
                         RecordedFileCalls&) { fs::create_symlink("/nonexistent/target", path); }},
    {"folder",
     [](const std::string& path, const std::string&, RecordedFileCalls&) { fs::create_directory(path); }},
    // Root reads any file, so a refused open stands in for a file of mode 000 under an ordinary user.
    {"no read permission",
     [](const std::string& path, const std::string&, RecordedFileCalls& calls) {
         WriteFile(path, "level thirty");
         calls.fail = [open = "open " + path](const std::string& call) { return call == open ? EACCES : 0; };
     }},
};

TEST(UnreadableStoredFile, IsReportedAndMovedAsideBeforeASaveOrRemoveTakesItsName) {
    for (const StoreKind& kind : kStores) {
        for (const Fault& fault : kFaults) {
            for (const bool remove : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + ", " + fault.name + (remove ? ", remove" : ", save"));
                TempFolder root;
                const std::string folder = root / "data";
                fs::create_directory(folder);
                const std::string outside = root / "outside";
                WriteFile(outside, "outside bytes");
                RecordedFileCalls calls;
                const std::unique_ptr<Store> store = kind.make(folder);
                fault.plant(store->Path(), outside, calls);
                StoredFileProblems::Clear();
                const fs::file_status planted = fs::symlink_status(store->Path());

                EXPECT_THROW(store->Load(), std::system_error);
                EXPECT_EQ(StoredFileProblems::Reported(), std::vector<std::string>{store->Path()});
                EXPECT_EQ(fs::symlink_status(store->Path()).type(), planted.type()) << "loading changed it";

                engine::core::LogCapture log;
                remove ? store->Remove() : store->SaveLevel(31);
                const std::string aside = store->Path() + ".unreadable";
                EXPECT_EQ(fs::symlink_status(aside).type(), planted.type()) << "not kept aside";
                EXPECT_TRUE(log.Contains(aside));
                if (remove) {
                    EXPECT_FALSE(fs::exists(fs::symlink_status(store->Path())));
                } else {
                    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(store->Path())));
                    EXPECT_EQ(ReadFile(store->Path()), store->Stored(31));
                }
                EXPECT_EQ(ReadFile(outside), "outside bytes");
                calls.fail = nullptr;
                if (fs::is_regular_file(fs::symlink_status(aside))) {
                    EXPECT_EQ(ReadFile(aside), "level thirty");
                }
            }
        }
    }
}

// Where it cannot be moved aside, the file stays as it is and nothing is written or deleted.
TEST(UnreadableStoredFile, ThatCannotBeMovedAsideBlocksSavesAndRemoves) {
    for (const StoreKind& kind : kStores) {
        SCOPED_TRACE(kind.name);
        TempFolder root;
        RecordedFileCalls calls;
        const std::unique_ptr<Store> store = kind.make(root.str());
        WriteFile(store->Path(), "level thirty");
        calls.fail = [open = "open " + store->Path(), path = store->Path()](const std::string& call) {
            return call == open || call.starts_with("rename " + path + " ") ? EACCES : 0;
        };
        EXPECT_THROW(store->Load(), std::system_error);
        engine::core::LogCapture log;
        store->SaveLevel(1);
        store->Remove();
        EXPECT_TRUE(log.Contains("nothing is saved over it", spdlog::level::err));
        EXPECT_TRUE(log.Contains("Not saved", spdlog::level::err));
        calls.fail = nullptr;
        EXPECT_EQ(ReadFile(store->Path()), "level thirty");
        EXPECT_EQ(std::distance(fs::directory_iterator(root.path()), fs::directory_iterator()), 1)
            << "only the file is there";
    }
}

}  // namespace
}  // namespace doorzone

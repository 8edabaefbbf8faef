// The real game, headless with the bot playing, against data folders that a machine can leave behind. Each
// case must end with a played level, a clear logged message naming the fault (or no error at all where
// nothing is wrong), and every stored file that could be recovered still there, in place or as a copy.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <test_support/TempFolder.h>

namespace doorzone::reliability {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgress = R"({"Level":0,"TotalMoney":250,"isEducationStarted":false})";
constexpr const char* kSettings = R"({"vibration":false})";
constexpr const char* kPreferences =
    R"({"ints":{"Vibration":0,"musicon":1},"strings":{"AppVersion":"0.1.0"}})";
constexpr const char* kSnapshot =
    R"({"SaveState":[{"Prefab":"Player","Uid":{"_value":1},"Position":"0|0.5|3"}]})";
const std::string kGarbage("\x00\xff\x13\x37garbage\x80\x81", 13);

using test::ReadFile;

// test::WriteFile, making the file's folders first.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    test::WriteFile(path, bytes);
}

// Mounts need a mount namespace of this test's own, so nothing outlives the process.
bool PrivateMounts(std::string& why) {
    static const std::string failure = [] {
        if (::unshare(CLONE_NEWNS) != 0) {
            return std::string("no private mount namespace: ") + std::strerror(errno);
        }
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return std::string("mounts cannot be made private: ") + std::strerror(errno);
        }
        return std::string();
    }();
    why = failure;
    return failure.empty();
}

// A scratch root for one case: the data folder is root/data, where the game keeps every file it stores.
class Folder {
  public:
    // Others may pass through the root: a case runs the game as another user.
    Folder() { fs::permissions(root, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add); }
    // The mounts go before the folder does.
    ~Folder() {
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) {
            ::umount2(it->c_str(), MNT_DETACH);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    fs::path Progress() const { return data / "commonPlayerData"; }
    fs::path Settings() const { return data / "playerSettings"; }
    fs::path Snapshot() const { return data / "gameState"; }
    fs::path Preferences() const { return data / "prefs.json"; }
    // Where earlier versions kept the progress record: the folder's text followed by the name.
    fs::path ProgressBesideTheFolder() const { return data.string() + "commonPlayerData"; }

    // Writes a file whose bytes the game must not lose: they stay in place or in a copy beside it.
    void Keep(const fs::path& path, const std::string& bytes) {
        WriteFile(path, bytes);
        kept.emplace_back(path, bytes);
    }
    // Writes good progress, settings and preferences, which the game may update; kept when `keep`.
    void PutAll(bool keep) {
        for (const auto& [path, bytes] : {std::pair{Progress(), kProgress}, std::pair{Settings(), kSettings},
                                          std::pair{Preferences(), kPreferences}}) {
            keep ? Keep(path, bytes) : WriteFile(path, bytes);
        }
    }

    // A small tmpfs at root/name, which becomes the data folder's parent. False when mounts are not allowed.
    bool Mount(const std::string& name, const std::string& options) {
        if (!PrivateMounts(skipReason)) {
            return false;
        }
        const fs::path point = root / name;
        fs::create_directories(point);
        if (::mount("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            skipReason = "cannot mount a tmpfs: " + std::string(std::strerror(errno));
            return false;
        }
        mounts_.push_back(point);
        data = point / "data";
        return true;
    }
    bool Remount(const fs::path& point, unsigned long flags) {
        if (::mount("tmpfs", point.c_str(), "tmpfs", MS_REMOUNT | flags, nullptr) != 0) {
            skipReason = "cannot remount the tmpfs: " + std::string(std::strerror(errno));
            return false;
        }
        return true;
    }
    fs::path MountPoint() const { return mounts_.back(); }

  private:
    doorzone::test::TempFolder temp_;

  public:
    fs::path root = temp_.path();
    fs::path data = root / "data";
    std::vector<std::pair<fs::path, std::string>> kept;
    // Names that must hold a real file, not a link, after the run.
    std::vector<fs::path> realFiles;
    // Put before the game's command line (to run it as another user).
    std::vector<std::string> launcher;
    std::string skipReason;
    bool writable = true;

  private:
    std::vector<fs::path> mounts_;
};

struct Hostile {
    const char* name;
    // Prepares the folder; false skips the case (Folder::skipReason says why).
    std::function<bool(Folder&)> setup;
    // Text of the expected error line; nullptr: the run logs no error at all.
    const char* message;
    // Further checks of the folder after the run.
    std::function<void(const Folder&)> after = nullptr;
    // Frames the bot rides, having started the level; 0: 1500, in which it must win the first level.
    int frames = 0;
};

// A level of 5,000 riders.
std::string ThousandsOfPlayers() {
    std::string records = R"({"Prefab":"Chunk","Position":"0|0|0"},{"Prefab":"Ramp","Position":"0|0|266"},)"
                          R"({"Prefab":"FinishLine","Position":"0|-0.47|326"})";
    for (int i = 0; i < 5000; ++i) {
        records += R"(,{"Prefab":"Player","Position":"0|0|)" + std::to_string(i % 200) + R"("})";
    }
    return R"({"SaveState":[)" + records + "]}";
}

// Progress at a stored level number; the record is kept as it is unless the game may rewrite it.
Hostile StoredLevel(const char* name, std::int64_t level, bool kept, const char* message, int frames) {
    const std::string progress =
        R"({"Level":)" + std::to_string(level) + R"(,"TotalMoney":250,"isEducationStarted":false})";
    return {name,
            [progress, kept](Folder& f) {
                f.PutAll(false);
                kept ? f.Keep(f.Progress(), progress) : WriteFile(f.Progress(), progress);
                return true;
            },
            message, nullptr, frames};
}

// One stored file in a bad state, the others good.
Hostile Damaged(const char* name, fs::path (Folder::*file)() const, std::string bytes, const char* message) {
    return {name,
            [file, bytes](Folder& f) {
                f.PutAll(false);
                f.Keep((f.*file)(), bytes);
                return true;
            },
            message};
}

std::string Truncated(const std::string& text) {
    return text.substr(0, text.size() / 2);
}

// Valid JSON holding the record's members beside one nested 100,000 levels deep.
std::string DeeplyNested(const std::string& record) {
    return record.substr(0, record.size() - 1) + ",\"x\":" + std::string(100000, '[') +
           std::string(100000, ']') + "}";
}

// A symbolic link at file + suffix, to a file outside the data folder whose bytes must survive. Links at the
// stored names the run writes must have become real files.
Hostile Linked(const char* name, fs::path (Folder::*file)() const, const char* suffix, const char* message,
               bool written) {
    return {name,
            [file, suffix, written](Folder& f) {
                f.PutAll(false);
                const fs::path outside = f.root / "outside";
                f.Keep(outside, "bytes outside the data folder");
                const fs::path link = (f.*file)().string() + suffix;
                fs::create_directories(link.parent_path());
                fs::remove(link);
                fs::create_symlink(outside, link);
                if (written) {
                    f.realFiles.push_back(link);
                }
                return true;
            },
            message};
}

// The user the game runs as cannot read the progress record (mode 000). Root reads anything, so as root the
// game runs as nobody, which owns the folder.
bool UnreadableProgress(Folder& f) {
    f.PutAll(false);
    f.Keep(f.Progress(), R"({"Level":29,"TotalMoney":900,"isEducationStarted":false})");
    if (::geteuid() == 0) {
        if (::access("/usr/bin/setpriv", X_OK) != 0) {
            f.skipReason = "running as root without setpriv to run the game as an ordinary user";
            return false;
        }
        constexpr uid_t kNobody = 65534;
        for (const auto& entry : fs::recursive_directory_iterator(f.data)) {
            static_cast<void>(::lchown(entry.path().c_str(), kNobody, kNobody));
        }
        static_cast<void>(::chown(f.data.c_str(), kNobody, kNobody));
        f.launcher = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    }
    fs::permissions(f.Progress(), fs::perms::none);
    return true;
}

const char* kStore = "does not hold a readable record";
const char* kPrefs = "Preferences file '";
const char* kLink = "is a symbolic link";

const std::vector<Hostile> kCases = {
    {"FolderMissing",
     [](Folder& f) {
         f.data = f.root / "a" / "b" / "data";
         return true;
     },
     nullptr},
    {"FileInPlaceOfTheFolder",
     [](Folder& f) {
         f.Keep(f.data, "a file where the data folder should be");
         return true;
     },
     "cannot create folder"},
    {"FolderNotWritable",
     [](Folder& f) {
         if (!f.Mount("readonly", "size=1m")) {
             return false;
         }
         f.PutAll(true);
         f.writable = false;
         return f.Remount(f.MountPoint(), MS_RDONLY);
     },
     "Read-only file system"},
    {"DiskFull",
     [](Folder& f) {
         if (!f.Mount("full", "size=256k")) {
             return false;
         }
         f.PutAll(true);
         f.writable = false;
         std::ofstream filler(f.MountPoint() / "filler", std::ios::binary);
         const std::string block(4096, 'x');
         while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
         }
         return true;
     },
     "No space left on device"},
    Damaged("ProgressEmpty", &Folder::Progress, "", kStore),
    Damaged("ProgressTruncated", &Folder::Progress, Truncated(kProgress), kStore),
    Damaged("ProgressGarbage", &Folder::Progress, kGarbage, kStore),
    Damaged("ProgressWrongShape", &Folder::Progress, R"({"Level":"three","TotalMoney":[]})", kStore),
    Damaged("SettingsEmpty", &Folder::Settings, "", kStore),
    Damaged("SettingsTruncated", &Folder::Settings, Truncated(kSettings), kStore),
    Damaged("SettingsGarbage", &Folder::Settings, kGarbage, kStore),
    Damaged("SettingsWrongShape", &Folder::Settings, R"([{"vibration":true}])", kStore),
    Damaged("SnapshotEmpty", &Folder::Snapshot, "", kStore),
    Damaged("SnapshotTruncated", &Folder::Snapshot, Truncated(kSnapshot), kStore),
    Damaged("SnapshotGarbage", &Folder::Snapshot, kGarbage, kStore),
    Damaged("SnapshotWrongShape", &Folder::Snapshot, R"({"SaveState":{"Prefab":"Car"}})", kStore),
    Damaged("PreferencesEmpty", &Folder::Preferences, "", kPrefs),
    Damaged("PreferencesTruncated", &Folder::Preferences, Truncated(kPreferences), kPrefs),
    Damaged("PreferencesGarbage", &Folder::Preferences, kGarbage, kPrefs),
    Damaged("PreferencesWrongShape", &Folder::Preferences, R"({"ints":[1,2]})", kPrefs),
    Damaged("ProgressDeeplyNested", &Folder::Progress, DeeplyNested(kProgress), kStore),
    Damaged("SnapshotDeeplyNested", &Folder::Snapshot, DeeplyNested(kSnapshot), kStore),
    Damaged("PreferencesDeeplyNested", &Folder::Preferences, DeeplyNested(kPreferences), kPrefs),
    Linked("LinkAtProgress", &Folder::Progress, "", kLink, true),
    Linked("LinkAtProgressTemporary", &Folder::Progress, ".tmp", nullptr, false),
    Linked("LinkAtSettings", &Folder::Settings, "", kLink, false),
    Linked("LinkAtSettingsTemporary", &Folder::Settings, ".tmp", nullptr, false),
    Linked("LinkAtSnapshot", &Folder::Snapshot, "", kLink, false),
    Linked("LinkAtSnapshotNew", &Folder::Snapshot, ".new", nullptr, false),
    Linked("LinkAtSnapshotOld", &Folder::Snapshot, ".old", kLink, false),
    Linked("LinkAtPreferences", &Folder::Preferences, "", kLink, true),
    Linked("LinkAtPreferencesTemporary", &Folder::Preferences, ".tmp", nullptr, false),
    {"ProgressUnreadableToTheUser", UnreadableProgress, "Cannot read the progress record"},
    {"ProgressBesideTheFolder",
     [](Folder& f) {
         f.PutAll(false);
         fs::remove(f.Progress());
         WriteFile(f.ProgressBesideTheFolder(), R"({"Level":0,"TotalMoney":777,"isEducationStarted":false})");
         return true;
     },
     nullptr,
     [](const Folder& f) {
         EXPECT_FALSE(fs::exists(f.ProgressBesideTheFolder()));
         const std::string progress = ReadFile(f.Progress());
         std::smatch money;
         ASSERT_TRUE(std::regex_search(progress, money, std::regex(R"("TotalMoney":(\d+))"))) << progress;
         EXPECT_GT(std::stoi(money[1].str()), 777) << "the money from beside the folder was lost";
     }},
    // Below zero the first level is played; the rest of the record holds.
    // Snapshots that parse but cannot be a level: a fresh level is played instead, the file kept as a copy.
    Damaged("SnapshotOnlyAPlayer", &Folder::Snapshot, kSnapshot, "not a playable level"),
    Damaged("SnapshotThousandsOfPlayers", &Folder::Snapshot, ThousandsOfPlayers(), "not a playable level"),
    Damaged("SnapshotPositionNotANumber", &Folder::Snapshot,
            R"({"SaveState":[{"Prefab":"Player","Position":"NaN|0|3"},{"Prefab":"Chunk","Position":"0|0|0"},)"
            R"({"Prefab":"Ramp","Position":"0|0|266"},{"Prefab":"FinishLine","Position":"0|-0.47|326"}]})",
            "not a playable level"),
    StoredLevel("LevelBelowZero", -5, false, "below the first level", 0),
    // Far past the longest road: that road is built (riding it takes longer than a test), the number stays.
    StoredLevel("LevelAtTheTopOfItsRange", std::numeric_limits<std::int32_t>::max(), true, nullptr, 600),
};

// The bytes are still in the file, or in a copy (".corrupt...") or the file moved aside (".unreadable...").
bool Recoverable(const fs::path& path, const std::string& bytes) {
    if (bytes.empty() || (fs::is_regular_file(path) && ReadFile(path) == bytes)) {
        return true;
    }
    const fs::path folder = path.parent_path();
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string stored = path.filename().string();
        if ((name.starts_with(stored + ".corrupt") || name.starts_with(stored + ".unreadable")) &&
            fs::is_regular_file(entry.symlink_status()) && ReadFile(entry.path()) == bytes) {
            return true;
        }
    }
    return false;
}

class HostileDataFolder : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileDataFolder, GameRunsReportsItAndLosesNothing) {
    const Hostile& hostile = GetParam();
    Folder folder;
    if (!hostile.setup(folder)) {
        GTEST_SKIP() << "this machine cannot set the case up: " << folder.skipReason;
    }
    const GameRun run = RunGame(
        {"--headless", "--autoplay", "--frames", std::to_string(hostile.frames > 0 ? hostile.frames : 1500),
         "--seed", "1", "--data-dir", folder.data.string()},
        std::chrono::seconds(240), folder.launcher);
    SCOPED_TRACE(run.log);

    ASSERT_EQ(run.exitCode, 0);
    std::smatch won;
    const bool played =
        std::regex_search(run.log, won, std::regex(R"(\[AutoPlayer\] Won; next level (\d+))"));
    if (hostile.frames == 0) {
        EXPECT_TRUE(played) << "the bot did not win the first level";
    } else {
        EXPECT_NE(run.log.find("[AutoPlayer] levels started 1,"), std::string::npos) << "no level started";
    }

    const std::vector<std::string> errors = run.ErrorLines();
    if (hostile.message == nullptr) {
        EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
        const bool reported = std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
            return line.find(hostile.message) != std::string::npos;
        });
        EXPECT_TRUE(reported) << "no error line with \"" << hostile.message << "\"";
    }
    for (const auto& [path, bytes] : folder.kept) {
        EXPECT_TRUE(Recoverable(path, bytes)) << path << " lost";
    }
    for (const fs::path& path : folder.realFiles) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << path << " is not a real file";
    }
    if (hostile.after) {
        hostile.after(folder);
    }
    if (folder.writable && played && fs::is_directory(folder.data)) {
        // The bot logs the level as the HUD shows it: the stored Level + 1.
        EXPECT_NE(
            ReadFile(folder.Progress()).find("\"Level\":" + std::to_string(std::stoi(won[1].str()) - 1)),
            std::string::npos)
            << "the win was not stored";
    }
}

void PrintTo(const Hostile& hostile, std::ostream* out) {
    *out << hostile.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileDataFolder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Hostile>& row) { return row.param.name; });

}  // namespace
}  // namespace doorzone::reliability

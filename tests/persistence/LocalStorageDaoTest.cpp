/*
 * Exercises the store that keeps one record per file, and its in-memory counterpart. Saving goes
 * through a neighbouring ".tmp" file, and loading gives either a record or nothing. Content that
 * cannot be parsed is logged, left in place and copied to a ".corrupt" name, so a later save
 * cannot destroy the only copy. Failures in these tests show up in the captured log rather than as
 * exceptions.
 */
#include "Support.h"

#include <persistence/CommonPlayerData.h>
#include <persistence/DaoEmpty.h>
#include <persistence/LocalStorageDao.h>
#include <persistence/PlayerSettings.h>

#include <engine/core/Log.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace doorzone {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

TEST(LocalStorageDao, PathIsTheFolderTextFollowedByTheName) {
    TempFolder root;
    // No separator is added between folder and name. Without a trailing slash "files" is just a
    // prefix, giving "filescommonPlayerData" beside the folder that never gets created.
    const std::string folder = root / "files";
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", folder);
    EXPECT_EQ(dao.filePath(), root / "filescommonPlayerData");

    dao.Save(CommonPlayerData{.Level = 4, .TotalMoney = 120, .isEducationStarted = true});
    EXPECT_EQ(ReadText(root / "filescommonPlayerData"),
              R"({"Level":4,"TotalMoney":120,"isEducationStarted":true})");
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(std::filesystem::exists(root / "filescommonPlayerData.tmp"));
    EXPECT_EQ(dao.Load(), (CommonPlayerData{.Level = 4, .TotalMoney = 120, .isEducationStarted = true}));

    dao.Remove();
    EXPECT_FALSE(std::filesystem::exists(dao.filePath()));
    EXPECT_EQ(dao.Load(), std::nullopt);
    // Removing a record whose file is already gone must do nothing.
    dao.Remove();
}

TEST(LocalStorageDao, CreatesMissingFoldersOfThePath) {
    TempFolder root;
    LocalStorageDao<PlayerSettings> dao("playerSettings", root / "a/b/");
    dao.Save(PlayerSettings{.vibration = true});
    EXPECT_EQ(ReadText(root / "a/b/playerSettings"), R"({"vibration":true})");
}

TEST(LocalStorageDao, UnparsableFileLoadsAsNothingAndStays) {
    TempFolder root;
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", root.str() + "/");
    // "[]" and "null" are valid JSON but hold no record, so they are reported like broken text.
    for (const char* text : {"", "{\"Level\":", "[]", "{\"Level\":true}", "garbage", "null"}) {
        WriteText(dao.filePath(), text);
        engine::core::LogCapture log;
        EXPECT_EQ(dao.Load(), std::nullopt) << text;
        // Loading must not alter or delete the file it failed to read.
        EXPECT_EQ(ReadText(dao.filePath()), text);
        EXPECT_TRUE(log.Contains(dao.filePath() + "' does not hold a readable record", spdlog::level::err))
            << text;
    }
}

// A save replaces the file, so what could not be read is copied aside first: once per distinct content.
TEST(LocalStorageDao, UnparsableFileIsCopiedAsideBeforeASaveReplacesIt) {
    TempFolder root;
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", root.str() + "/");
    WriteText(dao.filePath(), "{\"Level\":41,\"TotalMo");
    EXPECT_EQ(dao.Load(), std::nullopt);
    // The second load sees the same bytes and must not add another copy, which the check for
    // ".corrupt.2" confirms.
    EXPECT_EQ(dao.Load(), std::nullopt);
    dao.Save(CommonPlayerData{.Level = 1});
    EXPECT_EQ(ReadText(dao.filePath() + ".corrupt"), "{\"Level\":41,\"TotalMo");
    EXPECT_FALSE(std::filesystem::exists(dao.filePath() + ".corrupt.2"));

    WriteText(dao.filePath(), "garbage");
    EXPECT_EQ(dao.Load(), std::nullopt);
    // The copy is made by the load itself: it exists here although no save has followed.
    EXPECT_EQ(ReadText(dao.filePath() + ".corrupt.2"), "garbage");
    EXPECT_EQ(ReadText(dao.filePath() + ".corrupt"), "{\"Level\":41,\"TotalMo");
}

TEST(LocalStorageDao, FailedWriteIsLoggedAndKeepsTheOldFile) {
    TempFolder root;
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", root.str() + "/");
    dao.Save(CommonPlayerData{.Level = 2});
    // A directory with the temporary file's name makes the write fail before the real file is
    // touched, so Level 2 must survive.
    std::filesystem::create_directory(dao.filePath() + ".tmp");
    engine::core::LogCapture log;
    dao.Save(CommonPlayerData{.Level = 3});
    EXPECT_TRUE(log.Contains(dao.filePath(), spdlog::level::err));
    EXPECT_EQ(dao.Load(), CommonPlayerData{.Level = 2});
}

TEST(DaoEmpty, KeepsACopyInMemory) {
    DaoEmpty<CommonPlayerData> dao("commonPlayerData");
    EXPECT_EQ(dao.Load(), std::nullopt);
    CommonPlayerData data{.Level = 1};
    dao.Save(data);
    // Changing the caller's object after the save must not reach the stored copy.
    data.Level = 9;
    EXPECT_EQ(dao.Load(), CommonPlayerData{.Level = 1});
    dao.Remove();
    EXPECT_EQ(dao.Load(), std::nullopt);
    EXPECT_EQ(dao.filePath(), "");
}

}  // namespace
}  // namespace doorzone

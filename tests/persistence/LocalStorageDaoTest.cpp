/*
 * Tests LocalStorageDao on real files in temporary folders, from the exact path and JSON text to
 * damaged files, failed writes and records left at an older path. Load gives nothing when the file
 * is missing or unreadable and leaves the file as it is. Save goes through a .tmp file next to the
 * target, so a write that fails there leaves the previous record in place. The last test puts
 * DaoEmpty through the same calls without a file.
 */
#include "Support.h"

#include <persistence/CommonPlayerData.h>
#include <persistence/DaoEmpty.h>
#include <persistence/LocalStorageDao.h>
#include <persistence/PlayerSettings.h>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/platform/Platform.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace doorzone {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

TEST(LocalStorageDao, PathIsTheFolderTextFollowedByTheName) {
    TempFolder root;
    const std::string folder = root / "files";
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", folder);
    // No separator is added: "files" followed by "commonPlayerData" names the single file
    // filescommonPlayerData in the root. A store that should write inside a folder needs a text
    // ending in a slash, as in the tests below.
    EXPECT_EQ(dao.filePath(), root / "filescommonPlayerData");

    dao.Save(CommonPlayerData{.Level = 4, .TotalMoney = 120, .isEducationStarted = true});
    EXPECT_EQ(ReadFile(root / "filescommonPlayerData"),
              R"({"Level":4,"TotalMoney":120,"isEducationStarted":true})");
    EXPECT_FALSE(std::filesystem::exists(folder));
    // The temporary file must be gone once the save is done.
    EXPECT_FALSE(std::filesystem::exists(root / "filescommonPlayerData.tmp"));
    EXPECT_EQ(dao.Load(), (CommonPlayerData{.Level = 4, .TotalMoney = 120, .isEducationStarted = true}));

    dao.Remove();
    EXPECT_FALSE(std::filesystem::exists(dao.filePath()));
    EXPECT_EQ(dao.Load(), std::nullopt);
    // Removing a record that is already gone is allowed and must not throw.
    dao.Remove();
}

TEST(LocalStorageDao, CreatesMissingFoldersOfThePath) {
    TempFolder root;
    // Neither a nor b exists yet, and the closing slash makes b a folder rather than the start of
    // the file name.
    LocalStorageDao<PlayerSettings> dao("playerSettings", root / "a/b/");
    dao.Save(PlayerSettings{.vibration = true});
    EXPECT_EQ(ReadFile(root / "a/b/playerSettings"), R"({"vibration":true})");
}

TEST(LocalStorageDao, UnparsableFileLoadsAsNothingAndStays) {
    TempFolder root;
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", root.str() + "/");
    // Deep nesting in a member the record does not have would parse and read as the empty record.
    const std::string deep =
        "{\"Level\":30,\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The texts fail in different ways: empty, cut off, an array in place of the record, a member
    // of the wrong type, no JSON at all, a bare null, and nesting 100,000 levels deep.
    for (const std::string& text :
         {std::string(), std::string("{\"Level\":"), std::string("[]"), std::string("{\"Level\":true}"),
          std::string("garbage"), std::string("null"), deep}) {
        WriteFile(dao.filePath(), text);
        engine::core::LogCapture log;
        // The text is shortened for the message, since the deep one has over 200,000 characters.
        EXPECT_EQ(dao.Load(), std::nullopt) << text.substr(0, 20);
        EXPECT_EQ(ReadFile(dao.filePath()), text);
        EXPECT_TRUE(log.Contains(dao.filePath() + "' does not hold a readable record", spdlog::level::err))
            << text.substr(0, 20);
    }
}

// A save replaces the file, so what could not be read is copied aside first: once per distinct content.
TEST(LocalStorageDao, UnparsableFileIsCopiedAsideBeforeASaveReplacesIt) {
    TempFolder root;
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", root.str() + "/");
    WriteFile(dao.filePath(), "{\"Level\":41,\"TotalMo");
    EXPECT_EQ(dao.Load(), std::nullopt);
    // The second load meets the same content again and must not make another copy, which is why
    // .corrupt.2 is expected to be absent.
    EXPECT_EQ(dao.Load(), std::nullopt);
    dao.Save(CommonPlayerData{.Level = 1});
    EXPECT_EQ(ReadFile(dao.filePath() + ".corrupt"), "{\"Level\":41,\"TotalMo");
    EXPECT_FALSE(std::filesystem::exists(dao.filePath() + ".corrupt.2"));

    WriteFile(dao.filePath(), "garbage");
    EXPECT_EQ(dao.Load(), std::nullopt);
    // Different content gets the next number, and the first copy stays untouched.
    EXPECT_EQ(ReadFile(dao.filePath() + ".corrupt.2"), "garbage");
    EXPECT_EQ(ReadFile(dao.filePath() + ".corrupt"), "{\"Level\":41,\"TotalMo");

    // Braces this time: a brace directly after a brace is not valid JSON, as a key has to come
    // first. The copy must still hold every character.
    const std::string deep =
        "{\"Level\":30,\"x\":" + std::string(100000, '{') + std::string(100000, '}') + "}";
    WriteFile(dao.filePath(), deep);
    EXPECT_EQ(dao.Load(), std::nullopt);
    EXPECT_EQ(ReadFile(dao.filePath() + ".corrupt.3"), deep);
}

TEST(LocalStorageDao, FailedWriteIsLoggedAndKeepsTheOldFile) {
    TempFolder root;
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", root.str() + "/");
    dao.Save(CommonPlayerData{.Level = 2});
    // A folder standing where the temporary file belongs makes the write fail before the record
    // itself is touched.
    std::filesystem::create_directory(dao.filePath() + ".tmp");
    engine::core::LogCapture log;
    dao.Save(CommonPlayerData{.Level = 3});
    EXPECT_TRUE(log.Contains(dao.filePath(), spdlog::level::err));
    EXPECT_EQ(dao.Load(), CommonPlayerData{.Level = 2});
}

// Records of earlier versions sat beside the data folder; the store over the platform's folder moves them in
// once, and never over a record already inside.
TEST(LocalStorageDao, RecordBesideTheFolderIsMovedInOnce) {
    struct Case {
        const char* what;
        bool inside;  // a record already in the folder
        // Where the older record ends up: inside the folder under its own name, or with .beside
        // added if the folder already holds a record.
        const char* besideEndsAs;
    };
    for (const Case& c : {Case{"only beside", false, "data/commonPlayerData"},
                          Case{"inside too", true, "data/commonPlayerData.beside"}}) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        // This is the path that "data" and the name give when joined without a separator. Level 30
        // here and 31 inside the folder tell the two records apart.
        WriteFile(root / "datacommonPlayerData", R"({"Level":30,"TotalMoney":9,"isEducationStarted":false})");
        if (c.inside) {
            std::filesystem::create_directory(root / "data");
            WriteFile(root / "data/commonPlayerData",
                      R"({"Level":31,"TotalMoney":9,"isEducationStarted":false})");
        }
        engine::core::Engine engine;
        // The store built below is given no folder and uses the platform's, so the platform has to
        // exist first.
        engine::platform::Platform platform(engine, {.dataDir = root / "data", .headless = true});
        engine::core::LogCapture log;
        // The record is moved while the store is being built: the checks that follow find the
        // files in their new places before anything is loaded.
        LocalStorageDao<CommonPlayerData> dao("commonPlayerData");
        EXPECT_EQ(dao.filePath(), root / "data/commonPlayerData");
        EXPECT_FALSE(std::filesystem::exists(root / "datacommonPlayerData"));
        EXPECT_EQ(ReadFile(root / c.besideEndsAs),
                  R"({"Level":30,"TotalMoney":9,"isEducationStarted":false})");
        EXPECT_EQ(dao.Load()->Level, c.inside ? 31 : 30);
        EXPECT_EQ(log.messages().size(), 1u);
        // Nothing is left beside the folder by now, so a second store moves nothing and the
        // message count stays at one.
        LocalStorageDao<CommonPlayerData> again("commonPlayerData");
        EXPECT_EQ(log.messages().size(), 1u) << "logged once";
    }
}

TEST(DaoEmpty, KeepsACopyInMemory) {
    DaoEmpty<CommonPlayerData> dao("commonPlayerData");
    EXPECT_EQ(dao.Load(), std::nullopt);
    CommonPlayerData data{.Level = 1};
    dao.Save(data);
    // Changing the original after the save shows that the store holds its own copy and not a
    // reference.
    data.Level = 9;
    EXPECT_EQ(dao.Load(), CommonPlayerData{.Level = 1});
    dao.Remove();
    EXPECT_EQ(dao.Load(), std::nullopt);
    EXPECT_EQ(dao.filePath(), "");
}

}  // namespace
}  // namespace doorzone

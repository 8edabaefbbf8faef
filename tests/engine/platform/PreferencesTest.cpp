/*
 * Checks a typed key-value store that is kept in a JSON file. Values are set in memory, marked
 * dirty and written by Save, and a second object on the same path shows what really reached the
 * disk. Other tests damage the file before loading, block its folder or hold saves back. Captured
 * log output confirms that failures are reported as well as survived.
 */
#include <engine/platform/Preferences.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include <engine/core/Log.h>

#include <test_support/TempFolder.h>

using doorzone::test::ReadFile;
using doorzone::test::TempFolder;
using doorzone::test::WriteFile;

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

TEST(Preferences, ValuesSurviveSaveAndReopen) {
    TempFolder dir;
    const std::string path = (dir / "data/prefs.json");  // the folder does not exist yet
    {
        Preferences prefs(path);
        prefs.SetInt("Vibration", 1);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("GeoLoc", "{\"city\": \"Zürich\"}");
        prefs.SetString("empty", "");
        // Set and deleted before the first save, so the key must not appear in the file.
        prefs.SetInt("gone", 5);
        prefs.DeleteKey("gone");
        EXPECT_TRUE(prefs.dirty());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.dirty());
    }
    // A finished save leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    Preferences reopened(path);
    EXPECT_EQ(reopened.GetInt("Vibration"), 1);
    EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<int>::min());
    // Compared exactly on purpose: 0.1f has no exact binary form, so a shortened decimal text
    // could come back as a neighbouring float.
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f) << "floats round-trip exactly";
    EXPECT_EQ(reopened.GetString("GeoLoc"), "{\"city\": \"Zürich\"}");
    // An empty string is a stored value and differs from a missing key.
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_FALSE(reopened.HasKey("gone"));

    // The deletion must be saved as well, or the reopened object would still find the old keys.
    reopened.DeleteAll();
    ASSERT_TRUE(reopened.Save());
    EXPECT_FALSE(Preferences(path).HasKey("Vibration"));
}

TEST(Preferences, MissingKeysAndOtherKindsGiveTheDefault) {
    Preferences prefs;
    prefs.SetInt("n", 7);
    prefs.SetString("s", "text");
    // Reading never converts between kinds: a key that holds another kind acts like a missing one
    // and gives the caller's default.
    EXPECT_EQ(prefs.GetInt("missing", 42), 42);
    EXPECT_EQ(prefs.GetFloat("n", 1.5f), 1.5f) << "an int is not read as a float";
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetString("n", "dflt"), "dflt");

    // Setting another kind replaces the value.
    prefs.SetFloat("n", 2.5f);
    EXPECT_EQ(prefs.GetFloat("n"), 2.5f);
    // The key belongs to one kind at a time, so the earlier int 7 is gone and not hidden behind
    // the float.
    EXPECT_EQ(prefs.GetInt("n", -1), -1);

    core::LogCapture log;
    // A value that is not finite is refused with a logged error. An existing key keeps its old
    // value, 2.5, and a new key is not created.
    prefs.SetFloat("n", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("n"), 2.5f);
    EXPECT_FALSE(prefs.HasKey("inf"));
    EXPECT_TRUE(log.Contains("cannot be stored", spdlog::level::err));
}

TEST(Preferences, CorruptFilesAreKeptAsideAndNeverOverwritten) {
    // 4294967296 is 2^32, too large for a 32-bit int, and 1e39 is above the largest float, about
    // 3.4e38. The binary row passes its length of 3 because its first byte is zero and would
    // otherwise end the string.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "{\"ints\": {\"Vibration\": 1"},
        {"binary", std::string("\x00\xff\xfe", 3)},
        {"array", "[1, 2, 3]"},
        {"int too large", R"({"ints": {"a": 4294967296}})"},
        {"string in ints", R"({"ints": {"a": "1"}})"},
        {"section not an object", R"({"floats": [0.5]})"},
        // Read as infinity it would be saved as null, and the next start would lose every preference.
        {"float beyond the float range", R"({"floats": {"a": 1e39}})"},
        {"same key twice", R"({"ints": {"a": 1}, "strings": {"a": "x"}})"},
        {"nested 100,000 deep under an unknown key",
         "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"ints\":{\"a\":1}}"},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        TempFolder dir;
        const std::string path = (dir / "prefs.json");
        WriteFile(path, content);
        core::LogCapture log;
        Preferences prefs(path);
        // Loading is all or nothing: in the "same key twice" row the int entry is valid by itself,
        // yet it must not be kept.
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("Vibration"));
        EXPECT_TRUE(log.Contains("prefs.json.corrupt", spdlog::level::err));
        EXPECT_EQ(ReadFile(path + ".corrupt"), content);
        // The bad file is moved and not copied, which frees the name for the next save.
        EXPECT_FALSE(fs::exists(path));
    }

    // A second corruption does not replace the first kept copy.
    TempFolder dir;
    const std::string path = (dir / "prefs.json");
    WriteFile(path, "first");
    { Preferences prefs(path); }
    // The first object, already destroyed, moved "first" aside while loading, so the path is free
    // for a second bad file.
    WriteFile(path, "second");
    Preferences prefs(path);
    prefs.SetInt("fresh", 1);
    ASSERT_TRUE(prefs.Save());
    // The first copy keeps its name and the second gets a numbered one, so neither content is
    // lost.
    EXPECT_EQ(ReadFile(path + ".corrupt"), "first");
    EXPECT_EQ(ReadFile(path + ".corrupt.2"), "second");
    EXPECT_EQ(Preferences(path).GetInt("fresh"), 1);
}

// Reading a folder fails inside the stream buffer with an exception; it must not stop the game.
TEST(Preferences, FolderInPlaceOfTheFileIsMovedAside) {
    TempFolder dir;
    const std::string path = (dir / "prefs.json");
    // Creates a folder named prefs.json with a child, so the check below can tell that the whole
    // tree was moved.
    fs::create_directories(path + "/inside");
    core::LogCapture log;
    Preferences prefs(path);
    EXPECT_TRUE(log.Contains("cannot be read", spdlog::level::err));
    EXPECT_TRUE(fs::is_directory(path + ".corrupt/inside"));
    prefs.SetInt("fresh", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(path).GetInt("fresh"), 1);
}

TEST(Preferences, WrittenFileIsPlainJson) {
    TempFolder dir;
    const std::string path = (dir / "prefs.json");
    Preferences prefs(path);
    prefs.SetInt("musicon", 1);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("AppVersion", "0.1.0");
    // These two bytes are not valid UTF-8, which nlohmann::json refuses to write by default. One
    // bad string must not make the whole save fail.
    prefs.SetString("bad utf8", std::string("\xff\xfe", 2));
    ASSERT_TRUE(prefs.Save());
    const auto doc = nlohmann::json::parse(ReadFile(path));
    EXPECT_EQ(doc["ints"]["musicon"], 1);
    // 0.5 is exact in binary, so the float equals the double read from the JSON.
    EXPECT_EQ(doc["floats"]["volume"], 0.5);
    EXPECT_EQ(doc["strings"]["AppVersion"], "0.1.0");
    // Only the kind is checked, because the invalid bytes cannot survive unchanged in JSON.
    EXPECT_TRUE(doc["strings"]["bad utf8"].is_string());
}

TEST(Preferences, FailedSaveIsReportedAndKeepsChanges) {
    TempFolder dir;
    // A regular file takes the folder's place, so the folder cannot be created and the save must
    // fail.
    WriteFile((dir / "blocker"), "a file where the folder should be");
    core::LogCapture log;
    Preferences prefs((dir / "blocker/prefs.json"));
    prefs.SetInt("Vibration", 0);
    EXPECT_FALSE(prefs.Save());
    // The object stays dirty so that a later Save still has something to write.
    EXPECT_TRUE(prefs.dirty());
    EXPECT_TRUE(log.Contains("Preferences not saved", spdlog::level::err));

    // Unchanged preferences do not touch the disk at all.
    Preferences clean((dir / "other/prefs.json"));
    // With nothing changed, Save reports success without even creating the folder.
    EXPECT_TRUE(clean.Save());
    EXPECT_FALSE(fs::exists((dir / "other")));
}

// Start-up holds saves until its first frame is drawn: nothing reaches the disk meanwhile, and everything
// set while held is written when the hold ends.
TEST(Preferences, HeldSavesAreWrittenWhenReleased) {
    TempFolder dir;
    const std::string path = (dir / "prefs.json");
    Preferences prefs(path);
    prefs.HoldSaves();
    prefs.SetInt("Game.FirstStart", 1);
    // A held save returns true, so callers do not take the delay for a failure; dirty() still
    // shows the pending write.
    EXPECT_TRUE(prefs.Save());
    prefs.SetInt("musicon", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(fs::exists(path)) << "held saves write nothing";
    EXPECT_TRUE(prefs.dirty());
    // The release itself performs the write. No Save follows, yet the reopened file has both
    // values.
    ASSERT_TRUE(prefs.ReleaseSaves());
    EXPECT_FALSE(prefs.savesHeld());
    Preferences reopened(path);
    EXPECT_EQ(reopened.GetInt("Game.FirstStart"), 1);
    EXPECT_EQ(reopened.GetInt("musicon"), 1);
}

}  // namespace
}  // namespace engine::platform

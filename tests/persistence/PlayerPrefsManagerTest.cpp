#include "Support.h"

#include <persistence/InMemoryPlayerPrefsManager.h>
#include <persistence/PersistancePlayerPrefsManager.h>
#include <persistence/PlayerPrefsKeys.h>

#include <engine/platform/Preferences.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace doorzone {
namespace {

using testing::TempFolder;

// Returns the message of an invalid argument error, so tests can compare exact texts. Other
// exception types pass through and fail the test, and "no error" matches none of the expected
// messages.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no error";
}

TEST(PersistancePlayerPrefsManager, StoresEachTypeInItsEngineForm) {
    engine::platform::Preferences preferences;
    PersistancePlayerPrefsManager prefs(preferences);
    prefs.SetValue<int>("i", 7);
    prefs.SetValue<bool>("b", true);
    prefs.SetValue<float>("f", 0.5f);
    prefs.SetValue<std::string>("s", "text");
    // The type is deduced from a literal here, and the value must still be stored as a string.
    prefs.SetValue("literal", "abc");
    EXPECT_EQ(preferences.GetInt("i"), 7);
    EXPECT_EQ(preferences.GetInt("b"), 1);
    EXPECT_EQ(preferences.GetFloat("f"), 0.5f);
    EXPECT_EQ(preferences.GetString("s"), "text");
    EXPECT_EQ(prefs.GetValue<std::string>("literal"), "abc");
    EXPECT_EQ(prefs.GetValue<int>("i"), 7);
    EXPECT_TRUE(prefs.GetValue<bool>("b"));
    EXPECT_EQ(prefs.GetValue<float>("f"), 0.5f);

    prefs.SetValue<bool>("b", false);
    EXPECT_EQ(preferences.GetInt("b"), 0);
    EXPECT_FALSE(prefs.GetValue<bool>("b"));
    // Booleans share the integer entries and only 1 reads as true, so a stored 2 gives false.
    prefs.SetValue<int>("b", 2);
    EXPECT_FALSE(prefs.GetValue<bool>("b"));

    EXPECT_EQ(prefs.GetValue<int>("missing", 5), 5);
    // The given default is used only when the key is missing; a stored 7 wins over 5.
    EXPECT_EQ(prefs.GetValue<int>("i", 5), 7);
    prefs.DeleteKey("i");
    EXPECT_FALSE(prefs.HasKey("i"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("s"));
}

TEST(PersistancePlayerPrefsManager, MisuseThrowsArgumentErrors) {
    engine::platform::Preferences preferences;
    PersistancePlayerPrefsManager prefs(preferences);
    EXPECT_EQ(ErrorOf([&] { prefs.GetValue<int>("Level"); }), "PlayerPrefs does not contain key Level");
    // The key is looked up before the type is checked, so an unsupported type on a missing key
    // reports the key.
    EXPECT_EQ(ErrorOf([&] { prefs.GetValue<double>("Level"); }), "PlayerPrefs does not contain key Level");
    EXPECT_EQ(ErrorOf([&] { prefs.SetValue<double>("d", 1.0); }),
              "Cannot store value with type + double to PlayerPrefs");
    // Storing an int makes the key exist, which lets the next read get as far as the type error.
    prefs.SetValue<int>("d", 1);
    EXPECT_EQ(ErrorOf([&] { prefs.GetValue<double>("d"); }),
              "Cannot get value with type + double by key d from PlayerPrefs");
}

TEST(PersistancePlayerPrefsManager, CorruptPreferencesFileStartsEmptyAndIsKept) {
    TempFolder folder;
    const std::string path = folder / "prefs.json";
    testing::WriteFile(path, "{\"ints\": {\"Vibration\": ");
    engine::platform::Preferences preferences(path);
    PersistancePlayerPrefsManager prefs(preferences);
    EXPECT_FALSE(prefs.HasKey("Vibration"));
    EXPECT_TRUE(prefs.GetValue<bool>("Vibration", true));
    prefs.SetValue<bool>("Vibration", true);
    prefs.Save();
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    engine::platform::Preferences reopened(path);
    EXPECT_EQ(reopened.GetInt("Vibration"), 1);
}

TEST(InMemoryPlayerPrefsManager, KeepsAnyTypeAndDefaultsMissingKeys) {
    InMemoryPlayerPrefsManager prefs;
    // A missing key gives the type's empty value here, where the persistent manager throws.
    EXPECT_EQ(prefs.GetValue<int>("missing"), 0);
    EXPECT_FALSE(prefs.GetValue<bool>("missing"));
    EXPECT_EQ(prefs.GetValue<std::string>("missing"), "");
    EXPECT_EQ(prefs.GetValue<int>("missing", 4), 4);
    prefs.SetValue<double>("d", 2.5);
    EXPECT_EQ(prefs.GetValue<double>("d"), 2.5);
    // Setting a key again replaces its type as well as its value: "d" now holds an int, so reading
    // it as a string throws below.
    prefs.SetValue<int>("d", 3);
    EXPECT_EQ(prefs.GetValue<int>("d", 9), 3);
    EXPECT_THROW(prefs.GetValue<std::string>("d"), std::invalid_argument);
    prefs.SetValue<bool>("b", true);
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.DeleteKey("b");
    EXPECT_FALSE(prefs.HasKey("b"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("d"));
}

TEST(PlayerPrefsKeys, KeyTextIsTheLowerCaseName) {
    // Words are run together without a separator, so MusicOn becomes "musicon".
    EXPECT_EQ(PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::MusicOn), "musicon");
    EXPECT_EQ(PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::SoundFxOn), "soundfxon");
    EXPECT_EQ(PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::VibrationOn), "vibrationon");
}

}  // namespace
}  // namespace doorzone

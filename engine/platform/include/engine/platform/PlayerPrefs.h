#pragma once

#include <string>

namespace engine::platform {

// The run's preferences (Platform::Current()->preferences()), as game code usually spells them. Without a
// Platform, values live in memory for the process only and one error is logged.
struct PlayerPrefs {
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the preferences file now (also done at quit).
    static void Save();
};

}  // namespace engine::platform

/*
 * Offers static access to the preferences by forwarding each call to the store that `prefs()`
 * picks at that moment: the current platform's, or a process-wide one in memory. The choice is
 * made again on every call, so values set before a Platform exists are not carried over to it.
 */
#include <engine/platform/PlayerPrefs.h>

#include <engine/core/Log.h>
#include <engine/platform/Platform.h>

namespace engine::platform {
namespace {

// Without platform services the values still behave within the process, so callers never break.
Preferences& prefs() {
    if (Platform* platform = Platform::Current()) {
        return platform->preferences();
    }
    // Built on first use and shared by later calls without a Platform; the error is logged just
    // once.
    static Preferences memoryOnly;
    static bool warned = false;
    if (!warned) {
        warned = true;
        core::Log().error("Preferences used without platform services; they are kept in memory only");
    }
    return memoryOnly;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return prefs().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    prefs().SetInt(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return prefs().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    prefs().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return prefs().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    prefs().SetString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return prefs().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    prefs().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    prefs().DeleteAll();
}
void PlayerPrefs::Save() {
    // The result is dropped here, so a failed save shows up only in the log.
    prefs().Save();
}

}  // namespace engine::platform

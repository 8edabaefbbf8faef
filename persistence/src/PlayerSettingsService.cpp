/*
 * Holds the settings in memory between the record store and the player preferences; a record that
 * is missing or cannot be read gives the null state.
 */
#include <persistence/PlayerSettingsService.h>

#include <persistence/IPlayerPrefsManager.h>

#include <engine/core/Log.h>
#include <engine/platform/PlayerPrefs.h>

#include <exception>

namespace doorzone {

void PlayerSettingsService::Initialize() {
    std::optional<PlayerSettings> loaded;
    try {
        loaded = _dao.Load();
    } catch (const std::exception& e) {
        engine::core::Log().error("[PlayerSettingsService] Cannot read the settings record: {}", e.what());
    }
    _data = loaded ? *loaded : NullState();
}

void PlayerSettingsService::Remove() {
    _data = NullState();
    _dao.Remove();
}

void PlayerSettingsService::Save() {
    _dao.Save(_data);
    const int value = _data.vibration ? 1 : 0;
    // Vibration is also written as 0 or 1 to the preferences, directly when no manager was
    // supplied.
    if (_prefs != nullptr) {
        _prefs->SetValue<int>(kVibrationKey, value);
    } else {
        engine::platform::PlayerPrefs::SetInt(kVibrationKey, value);
    }
}

}  // namespace doorzone

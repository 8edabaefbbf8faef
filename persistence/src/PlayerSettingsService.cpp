/*
 * Keeps the player settings in memory, loaded from storage or set to the null state, and saves
 * them on request.
 */
#include <persistence/PlayerSettingsService.h>

#include <persistence/IPlayerPrefsManager.h>

#include <engine/platform/PlayerPrefs.h>

namespace doorzone {

void PlayerSettingsService::Initialize() {
    const std::optional<PlayerSettings> loaded = _dao.Load();
    _data = loaded ? *loaded : NullState();
}

void PlayerSettingsService::Remove() {
    _data = NullState();
    _dao.Remove();
}

void PlayerSettingsService::Save() {
    _dao.Save(_data);
    // Vibration is also copied to the preferences as 1 or 0, besides the full record.
    const int value = _data.vibration ? 1 : 0;
    if (_prefs != nullptr) {
        _prefs->SetValue<int>(kVibrationKey, value);
    } else {
        engine::platform::PlayerPrefs::SetInt(kVibrationKey, value);
    }
}

}  // namespace doorzone

/*
 * Stores the running application's version text in the player preferences under one fixed key and
 * saves them on initialisation.
 */
#include <persistence/AppVersionService.h>

#include <engine/platform/Application.h>

namespace doorzone {

AppVersionService::AppVersionService(IPlayerPrefsManager& playerPrefs)
    : AppVersionService(playerPrefs, engine::platform::Application::version()) {}

void AppVersionService::Initialize() {
    _playerPrefs.SetValue<std::string>(kVersionKey, _versionText);
    _playerPrefs.Save();
}

}  // namespace doorzone

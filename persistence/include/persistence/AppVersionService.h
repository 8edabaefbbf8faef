#pragma once

#include <persistence/IPlayerPrefsManager.h>
#include <persistence/Version.h>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>

#include <string>

namespace doorzone {

class IAppVersionService {
  public:
    virtual ~IAppVersionService() = default;
    // The running application's version (parsed from its version text each time).
    virtual Version GetVersion() const = 0;
};

// Records the version text under "AppVersion" at start.
class AppVersionService final : public IAppVersionService, public engine::di::IInitializable {
  public:
    using Interfaces = engine::di::Interfaces<IAppVersionService>;
    using InjectCtor = engine::di::Ctor<IPlayerPrefsManager&>;

    static constexpr const char* kVersionKey = "AppVersion";

    // The build's version text (engine::platform::Application::version()).
    explicit AppVersionService(IPlayerPrefsManager& playerPrefs);
    AppVersionService(IPlayerPrefsManager& playerPrefs, std::string versionText)
        : _playerPrefs(playerPrefs), _versionText(std::move(versionText)) {}

    // Stores the version text, then flushes the preferences.
    void Initialize() override;
    // Throws std::invalid_argument when the version text is malformed.
    Version GetVersion() const override { return Version::FromString(_versionText); }

  private:
    IPlayerPrefsManager& _playerPrefs;
    std::string _versionText;
};

}  // namespace doorzone

#pragma once

#include <persistence/IDao.h>
#include <persistence/IPlayerSettingsService.h>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>

namespace doorzone {

class IPlayerPrefsManager;

class PlayerSettingsService final : public IPlayerSettingsService, public engine::di::IInitializable {
  public:
    using Interfaces = engine::di::Interfaces<IPlayerSettingsService>;
    using InjectCtor = engine::di::Ctor<IDao<PlayerSettings>&>;

    static constexpr const char* kFileName = "playerSettings";
    static constexpr const char* kVibrationKey = "Vibration";

    // The "Vibration" preference goes to the run's preferences (through prefs when given).
    explicit PlayerSettingsService(IDao<PlayerSettings>& dao, IPlayerPrefsManager* prefs = nullptr)
        : _dao(dao), _prefs(prefs) {}

    // Loads the record; none (or unreadable) gives NullState.
    void Initialize() override;
    PlayerSettings& GetData() override { return _data; }
    void Remove() override;
    void Save() override;

    // The empty record: vibration on.
    static PlayerSettings NullState() { return PlayerSettings{.vibration = true}; }

  private:
    IDao<PlayerSettings>& _dao;
    IPlayerPrefsManager* _prefs;
    PlayerSettings _data = NullState();
};

}  // namespace doorzone

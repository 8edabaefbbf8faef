#pragma once

#include <persistence/IPlayerPrefsManager.h>

#include <engine/di/Injection.h>

namespace engine::platform {
class Preferences;
}

namespace doorzone {

// Over the engine's preferences: int as int, bool as the int 1 or 0, float as float, string as string,
// tested in that order. Other types throw std::invalid_argument ("Cannot store value with type + <type> to
// PlayerPrefs", "Cannot get value with type + <type> by key <key> from PlayerPrefs"). GetValue of a missing
// key throws std::invalid_argument ("PlayerPrefs does not contain key <key>"), checked before the type.
// A bool reads true exactly when the stored int is 1.
class PersistancePlayerPrefsManager final : public IPlayerPrefsManager {
  public:
    using Interfaces = engine::di::Interfaces<IPlayerPrefsManager>;

    // The run's preferences (engine::platform::PlayerPrefs).
    PersistancePlayerPrefsManager() = default;
    // A given preferences object (tests, tools).
    explicit PersistancePlayerPrefsManager(engine::platform::Preferences& preferences)
        : _preferences(&preferences) {}

    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;

  protected:
    void SetAny(const std::string& key, std::any value, const std::string& typeName) override;
    std::any GetAny(const std::string& key, const std::type_info& type, const std::string& typeName) override;

  private:
    int GetInt(const std::string& key) const;
    void SetInt(const std::string& key, int value);

    engine::platform::Preferences* _preferences = nullptr;
};

}  // namespace doorzone

#pragma once

#include <persistence/IPlayerPrefsManager.h>

#include <engine/di/Injection.h>

#include <map>

namespace doorzone {

// Preferences for the process's lifetime only, of any type. GetValue of a missing key gives T's default;
// asking for another type than the stored one throws std::invalid_argument. Save does nothing.
class InMemoryPlayerPrefsManager final : public IPlayerPrefsManager {
  public:
    using Interfaces = engine::di::Interfaces<IPlayerPrefsManager>;

    bool HasKey(const std::string& key) override { return _values.contains(key); }
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    void DeleteAll() override { _values.clear(); }
    void Save() override {}

  protected:
    void SetAny(const std::string& key, std::any value, const std::string&) override {
        _values[key] = std::move(value);
    }
    std::any GetAny(const std::string& key, const std::type_info& type, const std::string& typeName) override;

  private:
    std::map<std::string, std::any> _values;
};

}  // namespace doorzone

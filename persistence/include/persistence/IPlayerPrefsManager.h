#pragma once

#include <engine/di/TypeName.h>

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace doorzone {

// Typed key/value preferences. The typed calls are templates over two virtual hooks, so the persistent and
// the in-memory manager decide per stored type. Main thread only.
class IPlayerPrefsManager {
  public:
    virtual ~IPlayerPrefsManager() = default;

    // Stores val under key (text literals are stored as strings).
    template <class T>
    void SetValue(const std::string& key, const T& val) {
        if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::string>) {
            SetAny(key, std::any(std::string(std::string_view(val))), engine::di::TypeName<std::string>());
        } else {
            SetAny(key, std::any(val), engine::di::TypeName<T>());
        }
    }
    // The value under key as T; what a missing key or another type gives depends on the manager.
    template <class T>
    T GetValue(const std::string& key) {
        return std::any_cast<T>(GetAny(key, typeid(T), engine::di::TypeName<T>()));
    }
    // The value under key, or defaultValue when the key is missing.
    template <class T>
    T GetValue(const std::string& key, const T& defaultValue) {
        return HasKey(key) ? GetValue<T>(key) : defaultValue;
    }

    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes the preferences to disk (persistent manager only).
    virtual void Save() = 0;

  protected:
    virtual void SetAny(const std::string& key, std::any value, const std::string& typeName) = 0;
    // Returns a value holding exactly `type`.
    virtual std::any GetAny(const std::string& key, const std::type_info& type,
                            const std::string& typeName) = 0;
};

}  // namespace doorzone

/*
 * Stores typed values in the preferences object it holds, or in the platform's static PlayerPrefs
 * when that pointer is null. SetAny and GetAny choose the storage call from the runtime type, with
 * bool kept as an int. The two must support the same types and encodings, or a stored value could
 * not be read back.
 */
#include <persistence/PersistancePlayerPrefsManager.h>

#include <engine/platform/PlayerPrefs.h>
#include <engine/platform/Preferences.h>

#include <stdexcept>

namespace doorzone {

using engine::platform::PlayerPrefs;

// The backend is chosen anew in each method by the same null test, so reads and writes reach the
// same store.
bool PersistancePlayerPrefsManager::HasKey(const std::string& key) {
    return _preferences != nullptr ? _preferences->HasKey(key) : PlayerPrefs::HasKey(key);
}

void PersistancePlayerPrefsManager::DeleteKey(const std::string& key) {
    _preferences != nullptr ? _preferences->DeleteKey(key) : PlayerPrefs::DeleteKey(key);
}

void PersistancePlayerPrefsManager::DeleteAll() {
    _preferences != nullptr ? _preferences->DeleteAll() : PlayerPrefs::DeleteAll();
}

void PersistancePlayerPrefsManager::Save() {
    if (_preferences != nullptr) {
        _preferences->Save();
    } else {
        PlayerPrefs::Save();
    }
}

int PersistancePlayerPrefsManager::GetInt(const std::string& key) const {
    return _preferences != nullptr ? _preferences->GetInt(key) : PlayerPrefs::GetInt(key);
}

void PersistancePlayerPrefsManager::SetInt(const std::string& key, int value) {
    _preferences != nullptr ? _preferences->SetInt(key, value) : PlayerPrefs::SetInt(key, value);
}

void PersistancePlayerPrefsManager::SetAny(const std::string& key, std::any value,
                                           const std::string& typeName) {
    // Refers to a static type_info object, so it stays valid when the contents of value are moved
    // out below.
    const std::type_info& type = value.type();
    if (type == typeid(int)) {
        SetInt(key, std::any_cast<int>(value));
    } else if (type == typeid(bool)) {
        // There is no separate bool storage here: true is kept as 1 and false as 0.
        SetInt(key, std::any_cast<bool>(value) ? 1 : 0);
    } else if (type == typeid(float)) {
        const float number = std::any_cast<float>(value);
        _preferences != nullptr ? _preferences->SetFloat(key, number) : PlayerPrefs::SetFloat(key, number);
    } else if (type == typeid(std::string)) {
        // The pointer form of any_cast reaches the string without copying it, and value is this
        // method's own, so it may be moved from.
        std::string& text = *std::any_cast<std::string>(&value);
        _preferences != nullptr ? _preferences->SetString(key, std::move(text))
                                : PlayerPrefs::SetString(key, text);
    } else {
        throw std::invalid_argument("Cannot store value with type + " + typeName + " to PlayerPrefs");
    }
}

std::any PersistancePlayerPrefsManager::GetAny(const std::string& key, const std::type_info& type,
                                               const std::string& typeName) {
    // An absent key throws instead of giving a default, so callers need to check HasKey first.
    if (!HasKey(key)) {
        throw std::invalid_argument("PlayerPrefs does not contain key " + key);
    }
    if (type == typeid(int)) {
        return GetInt(key);
    }
    if (type == typeid(bool)) {
        // Only 1 reads as true. The comparison also makes the returned std::any hold a bool, not
        // an int.
        return GetInt(key) == 1;
    }
    if (type == typeid(float)) {
        return _preferences != nullptr ? _preferences->GetFloat(key) : PlayerPrefs::GetFloat(key);
    }
    if (type == typeid(std::string)) {
        return _preferences != nullptr ? _preferences->GetString(key) : PlayerPrefs::GetString(key);
    }
    throw std::invalid_argument("Cannot get value with type + " + typeName + " by key " + key +
                                " from PlayerPrefs");
}

}  // namespace doorzone

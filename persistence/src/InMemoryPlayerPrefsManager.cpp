/*
 * Looks up typed values in a map held in memory, giving a default for absent keys and refusing a
 * value of another type.
 */
#include <persistence/InMemoryPlayerPrefsManager.h>

#include <stdexcept>

namespace doorzone {

namespace {

// Zero, false or an empty string; other types throw, even though the key is merely absent.
std::any DefaultOf(const std::type_info& type, const std::string& typeName) {
    if (type == typeid(int)) {
        return int{};
    }
    if (type == typeid(bool)) {
        return bool{};
    }
    if (type == typeid(float)) {
        return float{};
    }
    if (type == typeid(std::string)) {
        return std::string{};
    }
    throw std::invalid_argument("[InMemoryPlayerPrefsManager] No default value for type " + typeName);
}

}  // namespace

std::any InMemoryPlayerPrefsManager::GetAny(const std::string& key, const std::type_info& type,
                                            const std::string& typeName) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return DefaultOf(type, typeName);
    }
    // The match is exact with no conversion: a stored int cannot be read as bool or float.
    if (found->second.type() != type) {
        throw std::invalid_argument("[InMemoryPlayerPrefsManager] Value of key " + key + " is not a " +
                                    typeName);
    }
    return found->second;
}

}  // namespace doorzone

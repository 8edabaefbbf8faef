#pragma once

#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <engine/core/GameObject.h>

namespace engine::ui::detail {

// GetComponents for the canvas system's hot paths: whether a dynamic type is a T is worked out once per type,
// so behaviours of other kinds cost a table lookup instead of a failing dynamic_cast.
template <class T>
bool IsA(const core::Behaviour& behaviour) {
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(behaviour);
    if (const auto found = known.find(type); found != known.end()) {
        return found->second;
    }
    const bool is = dynamic_cast<const T*>(&behaviour) != nullptr;
    known.emplace(type, is);
    return is;
}

template <class T>
T* FirstOf(const core::GameObject& object) {
    for (const auto& behaviour : object.behaviours()) {
        if (IsA<T>(*behaviour)) {
            return dynamic_cast<T*>(behaviour.get());
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> AllOf(const core::GameObject& object) {
    std::vector<T*> found;
    for (const auto& behaviour : object.behaviours()) {
        if (IsA<T>(*behaviour)) {
            found.push_back(dynamic_cast<T*>(behaviour.get()));
        }
    }
    return found;
}

}  // namespace engine::ui::detail

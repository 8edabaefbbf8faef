#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine::di {

// Readable name of a type for messages ("doorzone::SignalSpeed").
std::string TypeName(const std::type_index& type);

template <class T>
std::string TypeName() {
    return TypeName(std::type_index(typeid(T)));
}

}  // namespace engine::di

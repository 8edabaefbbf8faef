#pragma once

#include <cstdint>
#include <type_traits>

namespace engine::ecs {

// The "ignored by filters" hint: filters keep no per-entity index for such a component; they only test
// its presence, and it is read through the entity. Empty (tag) types are ignored by default, since there
// is nothing to read; specialise to opt a data type in or out.
template <class T>
struct IgnoreInFilter : std::is_empty<T> {};

template <class T>
inline constexpr bool kIgnoreInFilter = IgnoreInFilter<T>::value;

// Components are plain value records: default-constructible and assignable.
template <class T>
concept Component = std::is_default_constructible_v<T> && std::is_move_assignable_v<T> &&
    std::is_same_v<T, std::remove_cvref_t<T>>;

namespace detail {
uint32_t NextComponentTypeIndex();
}

// Process-wide dense index of a component type, handed out on first use.
template <Component T>
uint32_t ComponentTypeIndex() {
    static const uint32_t index = detail::NextComponentTypeIndex();
    return index;
}

}  // namespace engine::ecs

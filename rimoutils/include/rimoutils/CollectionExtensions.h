#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <engine/core/GameObject.h>

// Helpers over lists of named engine objects (GameObject* or Behaviour*, named by their object) and over
// lists of text. Null elements are skipped. Ignoring case folds ASCII letters only, the same in every locale.
namespace RimoUtils {

namespace detail {

inline char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

template <class T>
const std::string& NameOf(const T* element) {
    if constexpr (requires { element->name(); }) {
        return element->name();
    } else {
        return element->gameObject().name();
    }
}

template <class T>
const engine::core::GameObject& ObjectOf(const T* element) {
    if constexpr (std::is_base_of_v<engine::core::GameObject, T>) {
        return *element;
    } else {
        return element->gameObject();
    }
}

}  // namespace detail

struct CollectionExtensions {
    // Equal ignoring ASCII case.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return detail::FoldAscii(x) == detail::FoldAscii(y);
               });
    }
    // The text with ASCII letters in lower case.
    static std::string ToLowerInvariant(std::string_view text) {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(), detail::FoldAscii);
        return lower;
    }

    // First element whose name equals name exactly; else null.
    template <class T>
    static T* GetByName(std::span<T* const> list, std::string_view name) {
        for (T* element : list) {
            if (element != nullptr && detail::NameOf(element) == name) {
                return element;
            }
        }
        return nullptr;
    }
    template <class T>
    static T* GetByName(const std::vector<T*>& list, std::string_view name) {
        return GetByName(std::span<T* const>(list), name);
    }
    // Whether GetByName finds one.
    template <class T>
    static bool ContainsName(const std::vector<T*>& list, std::string_view name) {
        return GetByName(list, name) != nullptr;
    }

    // First element whose name equals name ignoring case; else null.
    template <class T>
    static T* GetWithName(std::span<T* const> list, std::string_view name) {
        for (T* element : list) {
            if (element != nullptr && EqualsIgnoreCase(detail::NameOf(element), name)) {
                return element;
            }
        }
        return nullptr;
    }
    template <class T>
    static T* GetWithName(const std::vector<T*>& list, std::string_view name) {
        return GetWithName(std::span<T* const>(list), name);
    }
    // Whether some element's name equals name ignoring case.
    template <class T>
    static bool Contains(const std::vector<T*>& list, std::string_view name) {
        return GetWithName(list, name) != nullptr;
    }

    // First element whose name contains name (exact case); else null.
    template <class T>
    static T* GetWithNameContaining(std::span<T* const> array, std::string_view name) {
        for (T* element : array) {
            if (element != nullptr && detail::NameOf(element).find(name) != std::string::npos) {
                return element;
            }
        }
        return nullptr;
    }
    template <class T>
    static T* GetWithNameContaining(const std::vector<T*>& array, std::string_view name) {
        return GetWithNameContaining(std::span<T* const>(array), name);
    }

    // The value stored under name in lower case (the keys are expected in lower case); the empty value
    // (null for pointers) when absent.
    template <class D>
    static typename D::mapped_type GetWithCaseInsensitiveNameOrNull(const D& dictionary,
                                                                    std::string_view name) {
        const auto found = dictionary.find(ToLowerInvariant(name));
        return found == dictionary.end() ? typename D::mapped_type{} : found->second;
    }

    // First element whose own object is inactive (its own flag, not its parents'); else null.
    template <class T>
    static T* GetFirstInactiveOrNull(const std::vector<T*>& list) {
        for (T* element : list) {
            if (element != nullptr && !detail::ObjectOf(element).activeSelf()) {
                return element;
            }
        }
        return nullptr;
    }

    // Appends element unless the list already holds an equal one; true when it appended.
    template <class T>
    static bool AddIfNotPresent(std::vector<T>& list, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) {
            return false;
        }
        list.push_back(element);
        return true;
    }

    // A new array of array's elements followed by addition's.
    template <class T>
    static std::vector<T> AddAndReturn(std::span<const T> array, std::span<const T> addition) {
        std::vector<T> result(array.begin(), array.end());
        result.insert(result.end(), addition.begin(), addition.end());
        return result;
    }
    template <class T>
    static std::vector<T> AddAndReturn(const std::vector<T>& array, const std::vector<T>& addition) {
        return AddAndReturn(std::span<const T>(array), std::span<const T>(addition));
    }

    // Whether some entry equals element ignoring case.
    static bool Contains(std::span<const std::string> array, std::string_view element) {
        return std::any_of(array.begin(), array.end(),
                           [element](const std::string& entry) { return EqualsIgnoreCase(entry, element); });
    }
    static bool Contains(const std::vector<std::string>& array, std::string_view element) {
        return Contains(std::span<const std::string>(array), element);
    }
    static bool ContainsIgnoreCase(const std::vector<std::string>& list, std::string_view element) {
        return Contains(list, element);
    }

    // Standard Base64 (with padding) of the bytes of the UTF-8 text.
    static std::string Base64Encode(std::string_view plainText);
    // The text of the decoded bytes. Whitespace is ignored; throws std::invalid_argument for anything else
    // that is not Base64 (bad characters, bad length, bad padding).
    static std::string Base64Decode(std::string_view base64EncodedData);
};

}  // namespace RimoUtils

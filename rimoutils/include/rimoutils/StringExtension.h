#pragma once

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace RimoUtils {

// The members of an enumeration, by name, ordered by value. Specialise for each enumeration that ToEnum,
// FlagUtils::GetFirst or GetLast should know:
//
//   template <> struct EnumMembers<EFxType> {
//       static constexpr std::array<std::pair<std::string_view, EFxType>, 1> values{{{"ArrowTrail", ...}}};
//   };
template <class E>
struct EnumMembers;

struct StringExtension {
    // True for null or empty text.
    static bool IsNullOrEmpty(const char* s) { return s == nullptr || *s == '\0'; }
    static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
    static bool IsNullOrEmpty(const std::string& s) { return s.empty(); }
    static bool IsNullOrEmpty(const std::optional<std::string>& s) { return !s.has_value() || s->empty(); }

    // The member of E named s (exact case) or given by its decimal value; E's default for text shorter than
    // two characters. Throws std::invalid_argument for text that names no member.
    template <class E>
    static E ToEnum(std::string_view s) {
        if (s.size() < 2) {
            return E{};
        }
        for (const auto& [name, value] : EnumMembers<E>::values) {
            if (name == s) {
                return value;
            }
        }
        using U = std::underlying_type_t<E>;
        U number{};
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), number);
        if (error == std::errc() && end == s.data() + s.size()) {
            return static_cast<E>(number);
        }
        throw std::invalid_argument("Requested value '" + std::string(s) + "' was not found.");
    }

    // True exactly for "YES".
    static bool ExelToBool(std::string_view s) { return s == "YES"; }

    // s and path joined as a file-system path (an absolute path replaces s).
    static std::string AddPath(std::string_view s, const std::filesystem::path& path) {
        return (std::filesystem::path(s) / path).string();
    }
};

}  // namespace RimoUtils

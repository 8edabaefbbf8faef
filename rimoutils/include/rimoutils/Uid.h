#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace RimoUtils {

// Identity of an entity that survives a saved snapshot. Compared and hashed by value; text form "Uid #42".
class Uid {
  public:
    static const Uid Empty;  // value -1

    constexpr Uid() = default;
    constexpr explicit Uid(std::int32_t value) : _value(value) {}
    constexpr explicit operator std::int32_t() const { return _value; }
    constexpr std::int32_t Value() const { return _value; }

    constexpr bool Equals(Uid other) const { return _value == other._value; }
    friend constexpr bool operator==(Uid, Uid) = default;
    constexpr std::int32_t GetHashCode() const { return _value; }

    std::string ToString() const { return "Uid #" + std::to_string(_value); }

    // Reverses ToString: drops the five-character prefix and parses the rest as a decimal 32-bit integer.
    // Throws std::invalid_argument for text that is not of that form, std::out_of_range past 32 bits.
    static Uid Parse(std::string_view text) {
        constexpr std::size_t kPrefixLength = 5;
        if (text.size() <= kPrefixLength) {
            throw std::invalid_argument("[Uid] Text is not a uid: \"" + std::string(text) + "\"");
        }
        const std::string_view number = text.substr(kPrefixLength);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error == std::errc::result_out_of_range) {
            throw std::out_of_range("[Uid] Value out of range: \"" + std::string(text) + "\"");
        }
        if (error != std::errc() || end != number.data() + number.size()) {
            throw std::invalid_argument("[Uid] Text is not a uid: \"" + std::string(text) + "\"");
        }
        return Uid(value);
    }

  private:
    std::int32_t _value = 0;
};

inline constexpr Uid Uid::Empty{-1};

}  // namespace RimoUtils

template <>
struct std::hash<RimoUtils::Uid> {
    std::size_t operator()(RimoUtils::Uid uid) const noexcept {
        return std::hash<std::int32_t>{}(uid.Value());
    }
};

/*
 * Parses a number at the start of a text with std::from_chars, whatever the locale; on failure
 * `value` stays as it was.
 */
#include <engine/core/FromChars.h>

namespace engine::core {

std::from_chars_result ParseDouble(std::string_view text, double& value) {
    return std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
}

std::from_chars_result ParseFloat(std::string_view text, float& value) {
    return std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
}

}  // namespace engine::core

#pragma once

#include <charconv>
#include <string_view>

namespace engine::core {

// std::from_chars for floating point in the general format (no leading '+' or spaces, no hex, "inf" or
// "nan"), whatever the standard library offers: some (libc++ before 17) have none for floating point.
std::from_chars_result ParseDouble(std::string_view text, double& value);
std::from_chars_result ParseFloat(std::string_view text, float& value);

}  // namespace engine::core

#include <engine/core/FromChars.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine::core {
namespace {

// Length of the number at the start of `text` in the form from_chars takes: an optional '-', digits with
// at most one point, an optional exponent; 0 when there is none.
std::size_t NumberLength(std::string_view text) {
    std::size_t n = 0;
    if (n < text.size() && text[n] == '-') {
        ++n;
    }
    bool point = false;
    std::size_t digits = 0;
    for (; n < text.size(); ++n) {
        const char c = text[n];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (n < text.size() && (text[n] == 'e' || text[n] == 'E')) {
        std::size_t e = n + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        const std::size_t first = e;
        while (e < text.size() && text[e] >= '0' && text[e] <= '9') {
            ++e;
        }
        if (e > first) {
            n = e;
        }
    }
    return n;
}

// strtod/strtof on the number's own characters, in the page's fixed "C" locale.
template <class T, class Convert>
std::from_chars_result Parse(std::string_view text, T& value, Convert convert) {
    const std::size_t n = NumberLength(text);
    if (n == 0) {
        return {text.data(), std::errc::invalid_argument};
    }
    const std::string copy(text.substr(0, n));
    errno = 0;
    const T parsed = convert(copy.c_str());
    if (errno == ERANGE) {
        return {text.data() + n, std::errc::result_out_of_range};
    }
    value = parsed;
    return {text.data() + n, std::errc{}};
}

}  // namespace

std::from_chars_result ParseDouble(std::string_view text, double& value) {
    return Parse(text, value, [](const char* s) { return std::strtod(s, nullptr); });
}

std::from_chars_result ParseFloat(std::string_view text, float& value) {
    return Parse(text, value, [](const char* s) { return std::strtof(s, nullptr); });
}

}  // namespace engine::core

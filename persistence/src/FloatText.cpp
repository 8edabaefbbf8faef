/*
 * Converts floats to text with at most seven significant digits and back, including signed zero,
 * the infinities and NaN. Format lets snprintf do the rounding, then lays the digits out again in
 * plain or exponent form. TryParse accepts both forms, and changes its output only when the whole
 * text is valid.
 */
#include <persistence/FloatText.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <engine/core/FromChars.h>

namespace doorzone {

namespace {
constexpr int kPrecision = 7;
}

std::string FloatText::Format(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0f) {
        // Zero compares equal to negative zero, so the sign bit has to be asked for separately.
        return std::signbit(value) ? "-0" : "0";
    }
    // "%.6e" rounds the exact value to 7 significant digits: d.dddddde[+-]xx.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.*e", kPrecision - 1, static_cast<double>(value));
    const std::string_view text(scientific);
    const std::size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    // Only the digits are collected; the sign and the decimal point are put back by the layout
    // below.
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = std::atoi(scientific + e + 1);

    std::string out = negative ? "-" : "";
    // Plain form covers exponents -4 to 6. 0.00012 has digits "12" and exponent -4, giving "0." +
    // "000" + "12"; 1234.5 has exponent 3, so four digits precede the point. 10000000 has exponent
    // 7 and becomes "1E+07".
    if (exponent >= -4 && exponent < kPrecision) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                // Restores the zeros trimmed above: 1500000 has digits "15" and exponent 6, so
                // five zeros fill the seven places.
                out.append(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole);
                out += '.';
                out += digits.substr(whole);
            }
        }
        return out;
    }
    out += digits.front();
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exponentText;
    return out;
}

bool FloatText::TryParse(std::string_view text, float& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    std::string_view body = text;
    // One sign is taken off here; a second one, as in "-+5", fails the first-character test below.
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") {
        value = negative ? -INFINITY : INFINITY;
        return true;
    }
    if (body == "NaN") {
        value = NAN;
        return true;
    }
    // Only digits, one point and an exponent reach the parser, so its own "inf"/"nan" spellings stay out.
    if (body.empty() || !((body.front() >= '0' && body.front() <= '9') || body.front() == '.')) {
        return false;
    }
    float parsed = 0.0f;
    const auto [end, error] = engine::core::ParseFloat(body, parsed);
    // The parser may stop early, so the end is compared too: "1.5x" is refused rather than read as
    // 1.5.
    if (error != std::errc() || end != body.data() + body.size()) {
        return false;
    }
    // Negating afterwards turns "-0" back into negative zero, matching Format.
    value = negative ? -parsed : parsed;
    return true;
}

}  // namespace doorzone

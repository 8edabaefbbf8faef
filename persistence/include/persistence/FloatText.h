#pragma once

#include <string>
#include <string_view>

namespace doorzone {

// The number text of vector and quaternion strings: the general format with at most 7 significant digits in
// one fixed, invariant form ('.' as decimal point, no grouping), whatever the machine's locale:
// 0.1, 28, -3.5, 0.0001, 1E-05, 1.234568E+07, -0 (the sign of zero is kept), Infinity, -Infinity, NaN.
// Fixed notation is used for decimal exponents from -4 to 6, scientific notation (at least two exponent
// digits) outside that range.
class FloatText {
  public:
    static std::string Format(float value);
    // Parses decimal or scientific text (either exponent letter, optional sign, surrounding blanks), and
    // Infinity/-Infinity/NaN. False for anything else, including values beyond the float range.
    static bool TryParse(std::string_view text, float& value);
};

}  // namespace doorzone

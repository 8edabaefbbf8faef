#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace doorzone {

// An application version major.minor.patch.
struct Version {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;

    constexpr Version() = default;
    constexpr Version(std::int32_t majorValue, std::int32_t minorValue, std::int32_t patchValue)
        : major(majorValue), minor(minorValue), patch(patchValue) {}

    // "1.2" is 1.2.0, "1" is 1.0.0, "1.2.3.4" is 1.2.3. Throws std::invalid_argument ("version <text> has
    // wrong format") when one of the first three pieces is not a decimal integer (or empty).
    static Version FromString(std::string_view version);
    // "1.4.0".
    std::string ToString() const;

    bool IsEqual(const Version& other) const;
    bool IsGreaterThan(const Version& other) const;
    bool IsLessThan(const Version& other) const;
    // Compares major and minor only: 1.2.0 counts as greater than or equal to 1.2.5.
    bool IsGreaterThanOrEqual(const Version& other) const;
    // 0 when equal, 1 when greater (IsGreaterThan), -1 otherwise.
    int CompareTo(const Version& other) const;
};

}  // namespace doorzone

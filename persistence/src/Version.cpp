/*
 * Parses versions of up to three dot-separated integers, prints them and compares them. Missing
 * parts count as zero, so "2.1" equals "2.1.0". CompareTo builds on IsEqual and IsGreaterThan.
 */
#include <persistence/Version.h>

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace doorzone {

namespace {

// A decimal 32-bit integer with optional surrounding blanks and sign.
bool TryParseInt(std::string_view text, std::int32_t& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // std::from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking the end rejects trailing characters, as in "3a"; a number beyond 32 bits sets the
    // error.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

Version Version::FromString(std::string_view version) {
    std::int32_t fields[3] = {0, 0, 0};
    bool ok = true;
    std::string_view rest = version;
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = rest.find('.');
        ok = TryParseInt(rest.substr(0, dot), fields[i]) && ok;
        // The last field has no dot after it: "1.2" ends here with patch 0, while "1." goes on to
        // an empty field and fails.
        if (dot == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(dot + 1);
    }
    if (!ok) {
        throw std::invalid_argument("version " + std::string(version) + " has wrong format");
    }
    return {fields[0], fields[1], fields[2]};
}

std::string Version::ToString() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

bool Version::IsEqual(const Version& other) const {
    return major == other.major && minor == other.minor && patch == other.patch;
}

// The first differing field decides, so 2.0.0 is greater than 1.9.9.
bool Version::IsGreaterThan(const Version& other) const {
    if (major != other.major) {
        return major > other.major;
    }
    if (minor != other.minor) {
        return minor > other.minor;
    }
    return patch > other.patch;
}

bool Version::IsLessThan(const Version& other) const {
    if (major != other.major) {
        return major < other.major;
    }
    if (minor != other.minor) {
        return minor < other.minor;
    }
    return patch < other.patch;
}

bool Version::IsGreaterThanOrEqual(const Version& other) const {
    return major > other.major || (major == other.major && minor >= other.minor);
}

int Version::CompareTo(const Version& other) const {
    if (IsEqual(other)) {
        return 0;
    }
    // Equality is ruled out above, so not greater means less.
    return IsGreaterThan(other) ? 1 : -1;
}

}  // namespace doorzone

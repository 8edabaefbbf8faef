/*
 * Converts bytes to padded Base-64 text and back. Encoding packs three bytes into a 24-bit number
 * and writes it as four 6-bit digits; decoding strips whitespace, checks the length and shifts the
 * digits through a bit buffer, throwing std::invalid_argument on malformed input.
 */
#include <rimoutils/CollectionExtensions.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace RimoUtils {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: the offsets 26 and 52 follow its order, so the two must change together.
// Gives -1 for anything else, '=' included.
int DigitOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

[[noreturn]] void Invalid(const char* why) {
    throw std::invalid_argument(std::string("The input is not a valid Base-64 string: ") + why);
}

}  // namespace

std::string CollectionExtensions::Base64Encode(std::string_view plainText) {
    std::string out;
    out.reserve((plainText.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= plainText.size(); i += 3) {
        // The unsigned char step stops bytes from 0x80 up from sign-extending over their
        // neighbours. "Man" is 0x4D616E, digits 19, 22, 5, 46, giving "TWFu".
        const std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(plainText[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(plainText[i + 1]))
                                    << 8 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(plainText[i + 2]));
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    const std::size_t rest = plainText.size() - i;
    // One byte left gives two digits and "==", two give three digits and "=": "M" becomes "TQ==",
    // "Ma" becomes "TWE=".
    if (rest > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(plainText[i])) << 16;
        if (rest == 2) {
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(plainText[i + 1])) << 8;
        }
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string CollectionExtensions::Base64Decode(std::string_view base64EncodedData) {
    std::string digits;
    digits.reserve(base64EncodedData.size());
    for (const char c : base64EncodedData) {
        if (!IsSpace(c)) {
            digits.push_back(c);
        }
    }
    if (digits.size() % 4 != 0) {
        Invalid("its length is not a multiple of 4");
    }
    std::size_t padding = 0;
    // At most two trailing '=' count as padding; one anywhere else reaches DigitOf and is
    // rejected. The size test keeps empty input from being indexed.
    while (padding < 2 && padding < digits.size() && digits[digits.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string out;
    out.reserve(digits.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < digits.size() - padding; ++i) {
        const int digit = DigitOf(digits[i]);
        if (digit < 0) {
            Invalid("it holds a character outside the Base-64 alphabet");
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(digit);
        bits += 6;
        // For "TQ==" the digits 19 and 16 make 1232 in 12 bits; 1232 >> 4 is 77, 'M', and the 4
        // bits left over are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFFu));
        }
    }
    return out;
}

}  // namespace RimoUtils

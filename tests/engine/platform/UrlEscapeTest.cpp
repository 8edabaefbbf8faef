/*
 * Checks the escaping of text for URLs in the form style, where a space becomes a plus sign and a
 * real plus must be encoded.
 */
#include <engine/platform/UrlEscape.h>

#include <gtest/gtest.h>

namespace engine::platform {
namespace {

TEST(EscapeURL, EncodesFormStyle) {
    // Escaping works on bytes: ü is C3 BC in UTF-8 and becomes %C3%BC.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"Az09-_.~", "Az09-_.~"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"team@example.org", "team%40example.org"},
        {"x&subject=y?%", "x%26subject%3Dy%3F%25"},
        {"Zürich", "Z%C3%BCrich"},
        {"line\nbreak", "line%0Abreak"},
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(EscapeURL(in), expected) << in;
    }
}

}  // namespace
}  // namespace engine::platform

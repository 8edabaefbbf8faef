/*
 * Covers the small text, enum flag and collection helpers with tables of inputs and expected
 * results. EColor and its EnumMembers table provide the names and values that the enum helpers
 * work from. Much of what is fixed here is how strict each lookup is: whether case counts, whether
 * the whole name must match and whether null entries are passed over.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <rimoutils/CollectionExtensions.h>
#include <rimoutils/ExtensionFormat.h>
#include <rimoutils/FlagUtils.h>
#include <rimoutils/StringExtension.h>

namespace RimoUtils {

enum class EColor { None = 0, Red = 1, Green = 2, Blue = 4 };

// The specialization must stand in the namespace of its template, so it and EColor sit outside the
// unnamed namespace below.
template <>
struct EnumMembers<EColor> {
    // Listed out of order on purpose: GetFirst and GetLast go by value.
    static constexpr std::array<std::pair<std::string_view, EColor>, 4> values{
        {{"Green", EColor::Green}, {"None", EColor::None}, {"Blue", EColor::Blue}, {"Red", EColor::Red}}};
};

namespace {

TEST(ExtensionFormatTest, TimeLeftFormat) {
    // Minutes do not roll over into hours: 3661 seconds are 61 * 60 + 1, shown as "61:01". Seconds
    // are padded to two digits, minutes are not.
    const std::map<int, std::string> rows{{0, "0:00"},   {5, "0:05"},    {59, "0:59"},   {60, "1:00"},
                                          {125, "2:05"}, {600, "10:00"}, {3661, "61:01"}};
    for (const auto& [seconds, text] : rows) {
        EXPECT_EQ(ExtensionFormat::TimeLeftFormat(seconds), text) << seconds;
    }
}

TEST(StringExtensionTest, TextHelpers) {
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string()));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty("x"));

    EXPECT_TRUE(StringExtension::ExelToBool("YES"));
    // Only the exact text "YES" counts as true; another case or a trailing space makes it false.
    for (const char* no : {"yes", "Yes", "YES ", "", "NO"}) {
        EXPECT_FALSE(StringExtension::ExelToBool(no)) << no;
    }

    EXPECT_EQ(StringExtension::ToEnum<EColor>("Blue"), EColor::Blue);
    EXPECT_EQ(StringExtension::ToEnum<EColor>("1"), EColor::None) << "a single character gives the default";
    EXPECT_EQ(StringExtension::ToEnum<EColor>(""), EColor::None);
    // Numeric text of two characters is converted by value, even though EColor has no member 12.
    EXPECT_EQ(StringExtension::ToEnum<EColor>("12"), static_cast<EColor>(12));
    // Names match with case, and an unknown one throws instead of giving the default.
    EXPECT_THROW(StringExtension::ToEnum<EColor>("blue"), std::invalid_argument);

    EXPECT_EQ(StringExtension::AddPath("/data", "file.txt"), "/data/file.txt");
    // An absolute second path replaces the first one instead of being appended.
    EXPECT_EQ(StringExtension::AddPath("/data", "/abs"), "/abs");
}

TEST(FlagUtilsTest, BitOperations) {
    // 6 is Green | Blue, or 2 + 4. The lowest set bit is 2, and removing it leaves 4.
    const auto all = static_cast<EColor>(6);
    EXPECT_EQ(FlagUtils::GetRightmostFlag(all), EColor::Green);
    EXPECT_EQ(FlagUtils::GetRightmostFlag(EColor::None), EColor::None);
    EXPECT_EQ(FlagUtils::RemoveFlag(all, EColor::Green), EColor::Blue);
    // The next flag is double the value and the previous one half of it, keeping the sign: -8
    // gives -4.
    EXPECT_EQ(FlagUtils::GetNextFlag(EColor::Red), EColor::Green);
    EXPECT_EQ(FlagUtils::GetPreviousFlag(EColor::Blue), EColor::Green);
    EXPECT_EQ(FlagUtils::GetPreviousFlag(-8), -4);
    EXPECT_EQ(FlagUtils::GetFirst<EColor>(), EColor::None);
    EXPECT_EQ(FlagUtils::GetLast<EColor>(), EColor::Blue);
}

TEST(CollectionExtensionsTest, Base64) {
    // Lengths of one, two and three bytes cover the three paddings: "==", "=" and none.
    const std::map<std::string, std::string> rows{
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"h\xc3\xa9!", "aMOpIQ=="}};
    for (const auto& [plain, encoded] : rows) {
        EXPECT_EQ(CollectionExtensions::Base64Encode(plain), encoded);
        EXPECT_EQ(CollectionExtensions::Base64Decode(encoded), plain);
    }
    // A line break inside the encoded text is skipped.
    EXPECT_EQ(CollectionExtensions::Base64Decode("Zm9v\nYg=="), "foob");
    // In turn: a length that is no multiple of four, a character outside the alphabet, three
    // padding signs, and data after padding.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "Zg=a"}) {
        EXPECT_THROW(CollectionExtensions::Base64Decode(bad), std::invalid_argument) << bad;
    }
}

TEST(CollectionExtensionsTest, NamedObjectsAndText) {
    engine::core::Engine engine;
    auto& door = engine::core::GameObject::Create("CarDoor");
    auto& wheel = engine::core::GameObject::Create("Wheel");
    auto& other = engine::core::GameObject::Create("wheel");
    // The leading null makes the lookups pass over an empty entry first. "Wheel" and "wheel"
    // differ only in case, so the object returned shows whether case counts.
    const std::vector<engine::core::GameObject*> objects{nullptr, &door, &wheel, &other};
    using CE = CollectionExtensions;

    EXPECT_EQ(CE::GetByName(objects, "wheel"), &other);
    EXPECT_EQ(CE::GetByName(objects, "WHEEL"), nullptr);
    EXPECT_TRUE(CE::ContainsName(objects, "Wheel"));
    // GetWithName ignores case, so both wheels match and the earlier one wins; GetByName above
    // needs the exact name.
    EXPECT_EQ(CE::GetWithName(objects, "WHEEL"), &wheel);
    // Contains ignores case but needs the whole name, so "car" does not match "CarDoor".
    EXPECT_TRUE(CE::Contains(objects, "cardoor"));
    EXPECT_FALSE(CE::Contains(objects, "car"));
    // Part of a name is enough here, but its case must match.
    EXPECT_EQ(CE::GetWithNameContaining(objects, "Door"), &door);
    EXPECT_EQ(CE::GetWithNameContaining(objects, "door"), nullptr);

    // The null entry does not count as an inactive object.
    EXPECT_EQ(CE::GetFirstInactiveOrNull(objects), nullptr);
    wheel.SetActive(false);
    EXPECT_EQ(CE::GetFirstInactiveOrNull(objects), &wheel);

    std::map<std::string, engine::core::GameObject*> byName{{"cardoor", &door}};
    EXPECT_EQ(CE::GetWithCaseInsensitiveNameOrNull(byName, "CarDoor"), &door);
    EXPECT_EQ(CE::GetWithCaseInsensitiveNameOrNull(byName, "Car"), nullptr);

    std::vector<int> list{1};
    // The result tells whether the value was added; a duplicate leaves the list as it was.
    EXPECT_FALSE(CE::AddIfNotPresent(list, 1));
    EXPECT_TRUE(CE::AddIfNotPresent(list, 2));
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    EXPECT_EQ(CE::AddAndReturn(std::vector<int>{1}, std::vector<int>{2, 3}), (std::vector<int>{1, 2, 3}));

    const std::vector<std::string> words{"Alpha", "beta"};
    EXPECT_TRUE(CE::Contains(words, "ALPHA"));
    EXPECT_TRUE(CE::ContainsIgnoreCase(words, "Beta"));
    EXPECT_FALSE(CE::ContainsIgnoreCase(words, "gamma"));
}

}  // namespace
}  // namespace RimoUtils

/*
 * Checks the static ContainerTools helpers against small literal containers, passed directly, as
 * pointers or as null pointers. Each test builds its own data, so the tests can run in any order
 * and share no state. Helpers that may find nothing take a caller's fallback, and the tests choose
 * fallbacks that no element equals, so a miss cannot look like a hit. The test of random choice
 * creates a seeded engine before it draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <engine/core/Engine.h>
#include <rimoutils/ContainerTools.h>

#include <test_support/HeadlessEngine.h>

namespace RimoUtils {
namespace {

using CT = ContainerTools;

TEST(ContainerToolsTest, LookupsFallBackOutsideTheContainer) {
    const std::vector<int> list{10, 20, 30};
    const std::array<int, 2> array{1, 2};
    const std::vector<int>* none = nullptr;
    struct Row {
        std::int64_t index;
        int expected;
    };
    // Index 3 is one past the end and -1 one before the start, so both must give the fallback -1
    // instead of reading memory.
    for (const Row row : {Row{0, 10}, Row{2, 30}, Row{3, -1}, Row{-1, -1}}) {
        EXPECT_EQ(CT::At(list, row.index, -1), row.expected) << row.index;
    }
    EXPECT_EQ(CT::At(array, 1, -1), 2);
    // A null container counts as one without elements, so even index 0 gives the fallback.
    EXPECT_EQ(CT::At(none, 0, -1), -1);

    const std::map<std::string, int> dict{{"a", 1}};
    const std::map<std::string, int>* noDict = nullptr;
    EXPECT_EQ(CT::At(dict, "a", 0), 1);
    EXPECT_EQ(CT::At(dict, "b", 0), 0);
    EXPECT_EQ(CT::At(noDict, "a", 7), 7);

    EXPECT_TRUE(CT::IsNullOrEmpty(none));
    EXPECT_TRUE(CT::IsNullOrEmpty(std::vector<int>{}));
    EXPECT_TRUE(CT::IsNullOrEmpty(std::unordered_map<int, int>{}));
    EXPECT_FALSE(CT::IsNullOrEmpty(list));
    EXPECT_FALSE(CT::IsNullOrEmpty(&dict));
}

TEST(ContainerToolsTest, AtRandomDrawsFromTheEngineGenerator) {
    engine::core::Engine engine(doorzone::test::Seeded(3));
    const std::vector<int> list{4, 5, 6};
    const std::vector<int>* none = nullptr;
    std::array<int, 3> seen{};
    for (int i = 0; i < 300; ++i) {
        // Subtracting 4 maps the values 4, 5 and 6 to slots 0, 1 and 2. The fallback 0 would
        // become -4 and index far outside the array, so this line relies on the list having
        // elements.
        ++seen[static_cast<std::size_t>(CT::AtRandom(list, 0) - 4)];
    }
    // Slots 0 and 2 stand for the two ends of the list. A draw that left out the last index would
    // keep seen[2] at 0, while an even draw has practically no chance of missing an end in 300
    // tries.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_EQ(CT::AtRandom(std::vector<int>{}, -1), -1);
    EXPECT_EQ(CT::AtRandom(none, -2), -2);
    // The variable gives the fallback the element type int*, which a bare nullptr does not have.
    int* const nullElement = nullptr;
    EXPECT_EQ(CT::AtRandom(std::vector<int*>{}, nullElement), nullptr);
}

TEST(ContainerToolsTest, FoldsAndSums) {
    const auto add = [](int a, int b) { return a + b; };
    EXPECT_EQ(CT::Fold(std::vector<int>{1, 2, 3}, add), 6);
    // With no start value given, folding an empty list of int gives 0.
    EXPECT_EQ(CT::Fold(std::vector<int>{}, add), 0);
    EXPECT_EQ(CT::Fold(std::vector<std::string>{}, [](std::string a, const std::string& b) { return a + b; }),
              "");
    // The accumulator may differ in type from the elements. Text starting at ">" gains "1", "2"
    // and "3" in list order, so a fold from the right would fail.
    EXPECT_EQ(CT::Fold(
                  std::vector<int>{1, 2, 3}, [](std::string acc, int v) { return acc + std::to_string(v); },
                  std::string(">")),
              ">123");
    // The start value is part of the total: 10 + 1 + 4 + 9 = 24.
    EXPECT_EQ(CT::Sum(
                  std::vector<int>{1, 2, 3}, [](int v) { return v * v; }, 10),
              24);
    // A callback with two parameters also gets the position, counted from 0: 1 * 10 + 0 = 10 and 2
    // * 10 + 1 = 21.
    EXPECT_EQ(CT::Map(std::vector<int>{1, 2}, [](int v, int i) { return v * 10 + i; }),
              (std::vector<int>{10, 21}));
    // The result's element type comes from the callback, here double from a list of int.
    EXPECT_EQ(CT::Map(std::vector<int>{1, 2}, [](int v) { return v * 2.5; }),
              (std::vector<double>{2.5, 5.0}));
    EXPECT_EQ(CT::Filter(std::vector<int>{1, 2, 3, 4}, [](int v) { return v % 2 == 0; }),
              (std::vector<int>{2, 4}));
}

TEST(ContainerToolsTest, MinAndMaxPreferTheLaterElementOnTies) {
    struct P {
        int id;
        float value;
    };
    // Ids 2 and 3 tie for the largest value, ids 1 and 4 for the smallest. Expecting 3 and 4 means
    // an equal value replaces the one held so far; a strict comparison would give 2 and 1.
    const std::vector<P> items{{1, 3.0f}, {2, 5.0f}, {3, 5.0f}, {4, 3.0f}};
    const auto value = [](const P& p) { return p.value; };
    EXPECT_EQ(CT::MaxValue(items, value, P{0, 0}).id, 3);
    EXPECT_EQ(CT::MinValue(items, value, P{0, 0}).id, 4);
    EXPECT_EQ(CT::MaxValue(std::vector<P>{}, value, P{-1, 0}).id, -1);
    const std::vector<P>* none = nullptr;
    EXPECT_EQ(CT::MinValue(none, value, P{-2, 0}).id, -2);
    // The largest finite float still counts.
    EXPECT_EQ(CT::MinValue(std::vector<P>{{9, std::numeric_limits<float>::max()}}, value, P{-1, 0}).id, 9);
}

TEST(ContainerToolsTest, SearchesAndPredicates) {
    const std::vector<int> list{5, 6, 7, 8, 9, 10};
    const auto even = [](int v) { return v % 2 == 0; };
    EXPECT_EQ(CT::Count(list, even), 3);
    EXPECT_TRUE(CT::Any(list, even));
    EXPECT_FALSE(CT::All(list, even));
    // With no elements there is no counterexample, so All holds while Any does not.
    EXPECT_TRUE(CT::All(std::vector<int>{}, even));
    EXPECT_FALSE(CT::Any(std::vector<int>{}, even));
    EXPECT_EQ(CT::IndexOf(list, even, -1), 1);
    EXPECT_EQ(CT::IndexOf(
                  list, [](int v) { return v > 100; }, -1),
              -1);
    EXPECT_EQ(CT::Find(
                  list, [](int v) { return v > 7; }, 0),
              8);
    EXPECT_EQ(CT::Find(
                  list, [](int v) { return v > 70; }, 0),
              0);
    EXPECT_TRUE(CT::Contains(std::array<std::string, 2>{"a", "b"}, std::string("b")));
    EXPECT_EQ(CT::Last(list, 0), 10);
    EXPECT_EQ(CT::Last(std::vector<int>{}, -1), -1);

    // The counter shows that Any stops at the first match: it sees 5, then 6, and leaves the other
    // four elements alone.
    int calls = 0;
    EXPECT_TRUE(CT::Any(list, [&](int v) {
        ++calls;
        return v == 6;
    }));
    EXPECT_EQ(calls, 2);
}

TEST(ContainerToolsTest, FindInRangeWalksInEitherDirection) {
    const std::vector<int> list{0, 1, 2, 3, 4, 5};
    struct Row {
        int start;
        int end;
        std::vector<int> visited;
    };
    // Both ends are included, and a start above the end walks downwards. Equal ends visit one
    // element.
    for (const Row& row : {Row{4, 2, {4, 3, 2}}, Row{2, 4, {2, 3, 4}}, Row{3, 3, {3}}}) {
        std::vector<int> visited;
        const int found = CT::FindInRange(
            list, row.start, row.end,
            [&](int v) {
                // Recording each value and refusing it forces the walk through the whole range,
                // after which the fallback comes back.
                visited.push_back(v);
                return false;
            },
            -1);
        EXPECT_EQ(found, -1);
        EXPECT_EQ(visited, row.visited);
    }
    // Direction decides the answer: walking down from 5 meets 2 first, whereas walking up would
    // meet 0.
    EXPECT_EQ(CT::FindInRange(
                  list, 5, 0, [](int v) { return v < 3; }, -1),
              2);
    // End 9 lies past the last index, 5. The predicate never matches, so no early hit can end the
    // search before the bad end matters.
    EXPECT_THROW(CT::FindInRange(
                     list, 4, 9, [](int) { return false; }, -1),
                 std::out_of_range);
}

TEST(ContainerToolsTest, ChangingHelpers) {
    std::vector<int> list{3, 0, 4, 4};
    // One call removes one match, so the second 4 stays.
    EXPECT_TRUE(CT::Remove(list, [](int v) { return v == 4; }));
    EXPECT_EQ(list, (std::vector<int>{3, 0, 4}));
    // No match removes nothing (not the first element equal to the empty value).
    EXPECT_FALSE(CT::Remove(list, [](int v) { return v > 10; }));
    EXPECT_EQ(list, (std::vector<int>{3, 0, 4}));

    EXPECT_EQ(CT::Pop(list, -1), 4);
    EXPECT_EQ(list, (std::vector<int>{3, 0}));
    std::vector<int> empty;
    EXPECT_EQ(CT::Pop(empty, -1), -1);

    int value = 1;
    std::vector<int*> pointers;
    // The argument comes back either way, but a null is not stored.
    EXPECT_EQ(CT::AddNotNull(pointers, static_cast<int*>(nullptr)), nullptr);
    EXPECT_EQ(CT::AddNotNull(pointers, &value), &value);
    EXPECT_EQ(pointers, (std::vector<int*>{&value}));
    std::vector<std::shared_ptr<int>> shared;
    CT::AddNotNull(shared, std::shared_ptr<int>());
    EXPECT_TRUE(shared.empty());

    std::map<std::string, int> dict{{"a", 1}, {"b", 2}};
    // Renaming onto a key in use overwrites its entry: the 1 from "a" replaces the 2 under "b",
    // and the map shrinks to one entry.
    CT::RenameKey(dict, std::string("a"), std::string("b"));
    EXPECT_EQ(dict, (std::map<std::string, int>{{"b", 1}}));
    CT::RenameKey(dict, std::string("b"), std::string("c"));
    EXPECT_EQ(dict, (std::map<std::string, int>{{"c", 1}}));
    // The old key must exist; that the new key is present does not help.
    EXPECT_THROW(CT::RenameKey(dict, std::string("zz"), std::string("c")), std::out_of_range);

    // std::map iterates by key, so 'a' comes first although key 2 is written first.
    EXPECT_EQ(CT::ToList(std::map<int, char>{{2, 'b'}, {1, 'a'}}), (std::vector<char>{'a', 'b'}));
    // The predicate receives the key and value pair, yet the result holds values only.
    EXPECT_EQ(CT::FindAll(std::map<int, char>{{1, 'a'}, {2, 'b'}, {3, 'c'}},
                          [](const auto& p) { return p.first != 2; }),
              (std::vector<char>{'a', 'c'}));

    std::vector<int> seen;
    // The index is optional here too: 7 * 10 + 0 = 70 and 8 * 10 + 1 = 81, then a plain 9.
    CT::ForEach(std::vector<int>{7, 8}, [&](int v, int i) { seen.push_back(v * 10 + i); });
    CT::ForEach(std::vector<int>{9}, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{70, 81, 9}));
}

}  // namespace
}  // namespace RimoUtils

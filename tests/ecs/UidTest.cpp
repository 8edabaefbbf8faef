/*
 * Covers the text form of uids and the registry that hands them out. The registry counts upwards,
 * passes over values still in use and returns to zero near the top of the integer range. Clearing
 * forgets the taken values and restarts the count, which the process-wide generator needs so that
 * one test does not shift the numbers of the next.
 */
#include <ecs/UidGenerator.h>

#include <rimoutils/Uid.h>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <unordered_set>

using doorzone::UidGenerator;
using doorzone::UidRegistry;
using RimoUtils::Uid;

TEST(Uid, TextFormRoundTripsAndBadTextFails) {
    EXPECT_EQ(Uid(42).ToString(), "Uid #42");
    // Negative values and both ends of the integer range have to survive the trip through text.
    for (const int value : {0, 42, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_EQ(Uid::Parse(Uid(value).ToString()), Uid(value));
    }
    EXPECT_EQ(Uid::Empty.Value(), -1);
    EXPECT_TRUE(Uid(3).Equals(Uid(3)));
    EXPECT_NE(Uid(3), Uid(4));
    EXPECT_EQ(std::unordered_set<Uid>({Uid(1), Uid(1), Uid(2)}).size(), 2u);
    // Covers missing text, a missing number, letters in place of or after the digits, and a space
    // before them.
    for (const char* bad : {"", "Uid #", "Uid #x", "Uid #12a", "Uid # 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Uid::Parse(bad), std::invalid_argument);
    }
    // One above the largest 32-bit integer: the form is right but the value does not fit, hence a
    // different exception.
    EXPECT_THROW(Uid::Parse("Uid #2147483648"), std::out_of_range);
}

TEST(UidRegistry, CountsFromZeroSkipsTakenValuesAndClears) {
    UidRegistry registry;
    EXPECT_EQ(registry.Next(), Uid(0));
    EXPECT_EQ(registry.Next(), Uid(1));
    EXPECT_EQ(registry.Next(), Uid(2));
    registry.Clear();
    registry.Reserve(Uid(0));
    // Clear put the count back to 0, but 0 has been reserved since, so the next free value is 1.
    EXPECT_EQ(registry.Next(), Uid(1));
    registry.Remove(Uid(0));
    EXPECT_FALSE(registry.Contains(Uid(0)));
}

TEST(UidRegistry, WrapsToZeroAndSkipsUidsStillInUse) {
    // The count starts one below the maximum, so the wrap is reached on the second call.
    UidRegistry registry(std::numeric_limits<std::int32_t>::max() - 1);
    registry.Reserve(Uid(0));
    registry.Reserve(Uid(1));
    EXPECT_EQ(registry.Next(), Uid(std::numeric_limits<std::int32_t>::max() - 1));
    EXPECT_EQ(registry.Next(), Uid(2));  // 2147483647 is never handed out; 0 and 1 are taken
    // The count now stands just past the 2 that was handed out.
    EXPECT_EQ(registry.NextUid(), 3);
}

TEST(UidGenerator, ProcessWideRegistryRestartsAfterClear) {
    UidGenerator::Clear();
    EXPECT_EQ(UidGenerator::Next(), Uid(0));
    EXPECT_EQ(UidGenerator::Next(), Uid(1));
    UidGenerator::Clear();
    EXPECT_EQ(UidGenerator::Next(), Uid(0));
    // Leaves the shared registry empty for whichever test runs next in this process.
    UidGenerator::Clear();
}

/*
 * Tests weighted choice and the two random sources that can feed it. The choice sums the weights,
 * asks a provider for a float between 0 and that sum, and walks the elements until the running sum
 * exceeds the draw. A provider with a scripted answer pins the exact boundaries, and a seeded one
 * checks the resulting distribution. The remaining tests cover the ends of the providers' ranges
 * and the repeatability of seeded sequences.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <engine/core/Engine.h>
#include <engine/core/Random.h>
#include <rimoutils/EngineRandomProvider.h>
#include <rimoutils/Range.h>
#include <rimoutils/SystemRandomProvider.h>
#include <rimoutils/WeightUtils.h>

#include <test_support/HeadlessEngine.h>

namespace RimoUtils {
namespace {

struct Item final : IWeight {
    explicit Item(float w) : w_(w) {}
    float Weight() const override { return w_; }
    float w_;
};

// Answers every float range with a fixed draw, recording the range asked for.
class FixedRandom final : public IRandomProvider {
  public:
    explicit FixedRandom(float r) : r_(r) {}
    float Value() override { return r_; }
    std::int32_t Range(std::int32_t min, std::int32_t) override { return min; }
    float Range(float min, float max) override {
        askedMin = min;
        askedMax = max;
        return r_;
    }
    glm::vec2 GetNormalizedVector2() override { return {}; }
    // Starting at -1 shows whether a range was requested at all, since the expected request begins
    // at 0.
    float askedMin = -1.0f;
    float askedMax = -1.0f;

  private:
    float r_;
};

TEST(WeightUtilsTest, PicksTheFirstElementWhoseRunningSumExceedsTheDraw) {
    const std::vector<Item> items{Item(1), Item(0), Item(3)};
    struct Row {
        float r;
        int expected;  // index, -1 for the failure
    };
    // The running sums are 1, 1 and 4. A draw of 0.999 is below 1 and picks index 0; a draw of 1.0
    // is not below 1, passes the weightless item as well and picks index 2. A draw of 4.0 is below
    // none of them and fails.
    for (const Row row : {Row{0.0f, 0}, Row{0.5f, 0}, Row{0.999f, 0}, Row{1.0f, 2}, Row{2.0f, 2},
                          Row{3.99f, 2}, Row{4.0f, -1}}) {
        SCOPED_TRACE(row.r);
        FixedRandom random(row.r);
        if (row.expected < 0) {
            // The inner catch checks the message and rethrows, so that the outer macro still sees
            // the exception.
            EXPECT_THROW(
                {
                    try {
                        WeightUtils::GetByWeight(items, random);
                    } catch (const std::runtime_error& e) {
                        EXPECT_STREQ(e.what(), "[ObjectService] Can't choose object");
                        throw;
                    }
                },
                std::runtime_error);
        } else {
            // Comparing addresses proves that the result refers to the element inside items and
            // not to a copy.
            EXPECT_EQ(&WeightUtils::GetByWeight(items, random),
                      &items[static_cast<std::size_t>(row.expected)]);
        }
        EXPECT_EQ(random.askedMin, 0.0f);
        EXPECT_EQ(random.askedMax, 4.0f);
    }
}

TEST(WeightUtilsTest, NothingToChooseFails) {
    FixedRandom random(0.0f);
    EXPECT_THROW(WeightUtils::GetByWeight(std::vector<Item>{}, random), std::runtime_error);
    // Two zero weights sum to 0, and a draw of 0 does not lie below 0, so no element qualifies.
    EXPECT_THROW(WeightUtils::GetByWeight(std::vector<Item>{Item(0), Item(0)}, random), std::runtime_error);
    EXPECT_EQ(WeightUtils::CalcWeightSum(std::vector<Item>{}), 0.0f);
}

TEST(WeightUtilsTest, DistributionFollowsTheWeightsAndPointersWork) {
    Item a(1), zero(0), c(3);
    const std::vector<const Item*> items{&a, &zero, &c};
    SystemRandomProvider random(1234);
    std::array<int, 3> counts{};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const Item* chosen = WeightUtils::GetByWeight(items, random);
        ++counts[chosen == &a ? 0 : chosen == &zero ? 1 : 2];
    }
    EXPECT_EQ(counts[1], 0);
    // Expected 5000 and 15000; four standard deviations is about 245.
    EXPECT_NEAR(counts[0], kDraws / 4, 250);
    // The same tolerance fits both counts: with the weightless item at 0, each draw lands on a or
    // c, so one count's excess is the other's shortfall.
    EXPECT_NEAR(counts[2], kDraws * 3 / 4, 250);
}

TEST(SystemRandomProviderTest, RangesKeepTheirEnds) {
    SystemRandomProvider random(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const int n = random.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        sawMin = sawMin || n == -2;
        const float f = random.Range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LT(f, 5.0f);
        const glm::vec2 d = random.GetNormalizedVector2();
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A zero vector has no direction and cannot be scaled to length 1, hence the second
        // allowed length.
        ASSERT_TRUE(length == 0.0f || std::abs(length - 1.0f) < 1e-6f);
        // Both components must be zero or negative, which keeps the directions within one
        // quadrant.
        ASSERT_TRUE(d.x <= 0.0f && d.y <= 0.0f);
    }
    EXPECT_TRUE(sawMin);
    // Equal ends return that value even though the upper end is otherwise excluded; reversed ends
    // throw.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_THROW(random.Range(5, 4), std::invalid_argument);
    // The extremes of 32 bits do not overflow.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The span between these ends is 2^32 - 1, more than an int can hold. The upper end stays
    // excluded.
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(SystemRandomProviderTest, SameSeedSameSequence) {
    SystemRandomProvider a(99), b(99);
    for (int i = 0; i < 10; ++i) {
        // The draws alternate, so the sequences match only if each provider keeps its own state.
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    }
}

TEST(EngineRandomProviderTest, FollowsTheSeededEngineGenerator) {
    engine::core::Engine engine(doorzone::test::Seeded(5));
    EngineRandomProvider random;
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(random.Range(0, 100));
    }
    // Seeding the engine's static generator again replays the sequence for the provider already in
    // use, so the provider must not hold a sequence of its own.
    engine::core::Random::Seed(5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(random.Range(0, 100), first[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(random.Range(3, 3), 3);
    for (int i = 0; i < 500; ++i) {
        const glm::vec2 p = random.GetNormalizedVector2();
        // The length may be anything up to 1 here, not just 0 or 1 as with SystemRandomProvider.
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        const float f = Range(1.0f, 2.0f).Random(random);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
}

}  // namespace
}  // namespace RimoUtils

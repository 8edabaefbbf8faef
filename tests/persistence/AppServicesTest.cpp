/*
 * Pins down version parsing and comparison, the stored app version, and the record of the first
 * start. The services write to an in-memory preferences store, and the tests read the same keys
 * back to check the exact stored form. Time comes from a clock set by hand, so the expected text
 * and time points are fixed.
 */
#include <persistence/AppVersionService.h>
#include <persistence/FirstStartService.h>
#include <persistence/InMemoryPlayerPrefsManager.h>
#include <persistence/Version.h>

#include <engine/core/Log.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace doorzone {
namespace {

namespace chr = std::chrono;

TEST(Version, FromStringFillsMissingPiecesAndRejectsBadOnes) {
    // Missing pieces become 0, and anything after the third piece is ignored, even when it is not
    // a number.
    const struct {
        const char* text;
        Version version;
    } good[] = {{"1.2", {1, 2, 0}},
                {"1", {1, 0, 0}},
                {"1.2.3.4", {1, 2, 3}},
                {"10.0.7", {10, 0, 7}},
                {"1.2.3.x", {1, 2, 3}}};
    for (const auto& c : good) {
        EXPECT_TRUE(Version::FromString(c.text).IsEqual(c.version)) << c.text;
    }
    // An empty piece is rejected wherever it stands, including after a trailing dot, and so is a
    // number too large for a 32-bit int. The message must quote the input unchanged.
    for (const char* bad : {"1.x.3", "", "1..3", "x", "1.2.", "99999999999"}) {
        try {
            Version::FromString(bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("version ") + bad + " has wrong format");
        }
    }
    EXPECT_EQ(Version(1, 4, 0).ToString(), "1.4.0");
}

TEST(Version, ComparisonsFollowTheirOwnRules) {
    // The comparisons are checked separately because they do not follow from each other: 1.2.0 is
    // less than 1.2.5 and still passes >=. A smaller minor number does fail >=, as 1.1.9 against
    // 1.2.0 shows.
    const struct {
        Version a, b;
        bool equal, greater, less, greaterOrEqual;
        int compare;
    } cases[] = {
        {{1, 2, 0}, {1, 2, 5}, false, false, true, true, -1},  // patch is not compared by >=
        {{1, 2, 5}, {1, 2, 0}, false, true, false, true, 1},
        {{1, 2, 3}, {1, 2, 3}, true, false, false, true, 0},
        {{2, 0, 0}, {1, 9, 9}, false, true, false, true, 1},
        {{1, 1, 9}, {1, 2, 0}, false, false, true, false, -1},
    };
    for (const auto& c : cases) {
        const std::string name = c.a.ToString() + " vs " + c.b.ToString();
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal) << name;
        EXPECT_EQ(c.a.IsGreaterThan(c.b), c.greater) << name;
        EXPECT_EQ(c.a.IsLessThan(c.b), c.less) << name;
        EXPECT_EQ(c.a.IsGreaterThanOrEqual(c.b), c.greaterOrEqual) << name;
        EXPECT_EQ(c.a.CompareTo(c.b), c.compare) << name;
    }
}

TEST(AppVersionService, StoresTheVersionTextAndParsesIt) {
    InMemoryPlayerPrefsManager prefs;
    AppVersionService service(prefs, "2.5.1");
    service.Initialize();
    EXPECT_EQ(prefs.GetValue<std::string>("AppVersion"), "2.5.1");
    EXPECT_TRUE(service.GetVersion().IsEqual({2, 5, 1}));
}

// Both calls return the same `now` and differ in the offset alone, 0 against 60 minutes. Time
// stands still until a test changes `now`.
class FixedClock final : public RimoUtils::IDateTimeService {
  public:
    RimoUtils::DateTimeOffset UtcNow() const override { return {now, chr::minutes(0)}; }
    RimoUtils::DateTimeOffset Now() const override { return {now, chr::minutes(60)}; }
    chr::system_clock::time_point now;
};

TEST(FirstStartService, FirstCallRunsTheActionAndRecordsTheTime) {
    InMemoryPlayerPrefsManager prefs;
    FixedClock clock;
    // The 800 milliseconds show that the stored text drops fractions and does not round: 12.8
    // seconds is saved as 12.
    clock.now = chr::sys_days(chr::year(2026) / 12 / 17) + chr::hours(15) + chr::minutes(37) +
                chr::seconds(12) + chr::milliseconds(800);
    FirstStartService service(prefs, clock);
    EXPECT_FALSE(service.GetFirstStartTimeUtc().has_value());

    int actions = 0;
    service.SaveFirstStart([&] { ++actions; });
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(prefs.GetValue<bool>("Game.FirstStart"));
    EXPECT_EQ(prefs.GetValue<std::string>("Game.FirstStartTime"), "12/17/2026 15:37:12");

    // Later calls turn the flag to false but keep the first time, even 30 hours on. They do not
    // run the action, so a null one is accepted here.
    clock.now += chr::hours(30);
    service.SaveFirstStart([&] { ++actions; });
    service.SaveFirstStart(nullptr);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(prefs.GetValue<bool>("Game.FirstStart"));
    EXPECT_EQ(prefs.GetValue<std::string>("Game.FirstStartTime"), "12/17/2026 15:37:12");

    const auto first = service.GetFirstStartTimeUtc();
    ASSERT_TRUE(first.has_value());
    // The value is parsed back from the stored text, so it lacks the milliseconds the clock had.
    EXPECT_EQ(first->time, chr::sys_days(chr::year(2026) / 12 / 17) + chr::hours(15) + chr::minutes(37) +
                               chr::seconds(12));
    EXPECT_EQ(first->offset, chr::minutes(0));
}

TEST(FirstStartService, UnreadableStoredTimeIsLoggedAndGivesNoValue) {
    InMemoryPlayerPrefsManager prefs;
    FixedClock clock;
    FirstStartService service(prefs, clock);
    // The text has the right shape, but month 13, day 40 and hour 25 are out of range, so parsing
    // has to check values as well as layout.
    prefs.SetValue<std::string>("Game.FirstStartTime", "13/40/2026 25:00:00");
    // Has to exist before the call below to catch the error it logs.
    engine::core::LogCapture log;
    EXPECT_FALSE(service.GetFirstStartTimeUtc().has_value());
    EXPECT_TRUE(log.Contains("[FirstStartService]", spdlog::level::err));
    // The month comes first: 01/02 is 2 January, not 1 February.
    EXPECT_EQ(FirstStartService::ParseTime("01/02/2003 04:05:06")->time,
              chr::sys_days(chr::year(2003) / 1 / 2) + chr::hours(4) + chr::minutes(5) + chr::seconds(6));
}

}  // namespace
}  // namespace doorzone

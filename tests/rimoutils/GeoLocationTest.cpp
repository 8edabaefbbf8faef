/*
 * Runs GeoLocationService against a test web server, a fake clock and a Preferences store, to fix
 * when a stored location is reused and when a new one is requested. A fresh record under "GeoLoc"
 * answers during the call; otherwise a request goes out, and its outcome is checked after
 * Settle(). The endpoint address is global state, which the fixture points at the server and
 * resets afterwards.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/platform/Preferences.h>
#include <rimoutils/GeoLocationService.h>
#include <rimoutils/WebEndpoints.h>
#include <rimoutils/WebRequester.h>

#include "WebFixture.h"

namespace RimoUtils {
namespace {

// A clock held still at a chosen Unix second.
class FakeClock final : public IDateTimeService {
  public:
    DateTimeOffset UtcNow() const override {
        return {std::chrono::system_clock::time_point(std::chrono::seconds(now)), std::chrono::minutes(0)};
    }
    DateTimeOffset Now() const override { return UtcNow(); }
    // Public and mutable, so that a test can move time forward without waiting.
    std::int64_t now = 1'700'000'000;
};

// "Porto" differs from the "Lisbon" the server answers with, so the city shows where a result came
// from.
LocationVo Stored(std::int64_t timestamp) {
    LocationVo location;
    location.City = "Porto";
    location.TimestampSec = timestamp;
    return location;
}

class GeoLocationTest : public testing::WebTest {
  protected:
    GeoLocationTest() { WebEndpoints::Current().geoLocation = server.url("/geo"); }
    ~GeoLocationTest() override { WebEndpoints::Current() = WebEndpoints(); }

    // The service is given the addresses of these three members. They are declared before it, so
    // they are constructed first and destroyed after it.
    FakeClock clock;
    engine::platform::Preferences prefs;
    WebRequester<LocationVo> requester;
    // The 2 is the refresh interval in hours, matching kInterval in the first test.
    GeoLocationService service{2, &prefs, &requester, &clock};
};

TEST_F(GeoLocationTest, FreshRecordsAreKeptAndStaleOrMissingOnesFetched) {
    constexpr std::int64_t kInterval = 2 * 3600;
    struct Row {
        const char* name;
        std::optional<std::string> stored;  // the "GeoLoc" text before the call
        const char* endpoint;
        int requests;
        std::optional<std::string> city;  // what the callback got; nullopt when not called
        bool errorLogged;
    };
    const std::int64_t now = clock.now;
    // The age limit is inclusive: a record 7200 seconds old is still used, one of 7201 seconds is
    // fetched again.
    const std::vector<Row> rows{
        {"fresh", Stored(now - 60).ToJson(), "/geo", 0, "Porto", false},
        {"exactly the interval old", Stored(now - kInterval).ToJson(), "/geo", 0, "Porto", false},
        {"one second older", Stored(now - kInterval - 1).ToJson(), "/geo", 1, "Lisbon", false},
        {"no record", std::nullopt, "/geo", 1, "Lisbon", false},
        {"unreadable record", std::string("{\"ts\": "), "/geo", 1, "Lisbon", false},
        // Its age does not fit 64 bits: stale, not an overflow.
        {"timestamp at the 64-bit minimum", Stored(std::numeric_limits<std::int64_t>::min()).ToJson(), "/geo",
         1, "Lisbon", false},
        {"stale and the service fails", Stored(now - kInterval - 1).ToJson(), "/missing", 1, std::nullopt,
         true},
        {"no record and the service unreachable", std::nullopt, nullptr, 0, std::nullopt, true},
        {"answer is not JSON", std::nullopt, "/broken", 1, std::nullopt, true},
        {"answer is empty", std::nullopt, "/empty", 1, std::nullopt, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fetching rows write to the store, so each row must start from an empty one.
        prefs.DeleteAll();
        if (row.stored) {
            prefs.SetString("GeoLoc", *row.stored);
        }
        // A null endpoint stands for a port nobody listens on. That row therefore logs an error
        // while the server counts no request.
        WebEndpoints::Current().geoLocation =
            row.endpoint ? server.url(row.endpoint) : testing::ClosedPortUrl();
        // The server's counter runs on across the rows, so only the difference belongs to this
        // one.
        const int hitsBefore = server.hits();
        engine::core::LogCapture log;
        std::vector<LocationVo> received;
        service.RetrieveLocation([&](const LocationVo& location) { received.push_back(location); });
        Settle();

        EXPECT_EQ(server.hits() - hitsBefore, row.requests);
        // Fatal on a mismatch, because received[0] is read below.
        ASSERT_EQ(received.size(), row.city ? 1u : 0u);
        // A city without a request means that the stored record answered.
        const bool fetched = row.city && row.requests > 0;
        if (row.city) {
            EXPECT_EQ(received[0].City, row.city);
        }
        if (fetched) {
            // A fetched record is stamped with the clock's time, and the saved text matches what
            // the callback received.
            EXPECT_EQ(received[0].TimestampSec, now);
            EXPECT_EQ(prefs.GetString("GeoLoc"), received[0].ToJson());
        } else {
            EXPECT_EQ(prefs.HasKey("GeoLoc"), row.stored.has_value());
            if (row.stored) {
                EXPECT_EQ(prefs.GetString("GeoLoc"), *row.stored) << "a failed lookup keeps the old record";
            }
        }
        EXPECT_EQ(log.Contains("[GeoLocationService] Retrieve location: ", spdlog::level::err),
                  row.errorLogged);
    }
}

TEST_F(GeoLocationTest, StoredRecordSurvivesAFileRoundTrip) {
    // A null callback is accepted: the location is still fetched and saved.
    service.RetrieveLocation(nullptr);
    Settle();
    ASSERT_TRUE(prefs.HasKey("GeoLoc"));
    const LocationVo stored = LocationVo::FromJson(prefs.GetString("GeoLoc"));
    EXPECT_EQ(stored.Ip, "203.0.113.7");
    EXPECT_EQ(stored.TimestampSec, clock.now);

    // An hour later the stored record answers, with no request.
    clock.now += 3600;
    const int hits = server.hits();
    std::optional<LocationVo> again;
    service.RetrieveLocation([&](const LocationVo& location) { again = location; });
    // There is no Settle() before this check, so the callback must already have run. At 3600
    // seconds the record is half the interval old.
    EXPECT_EQ(again, stored) << "a fresh record answers during the call";
    EXPECT_EQ(server.hits(), hits);
}

TEST_F(GeoLocationTest, AnswersAfterTheServiceIsGoneAreDropped) {
    int calls = 0;
    {
        // The block destroys the service before Settle() lets the answer arrive, while the
        // requester lives on in the fixture. Neither the callback nor the store may then be
        // touched.
        GeoLocationService shortLived{2, &prefs, &requester, &clock};
        shortLived.RetrieveLocation([&](const LocationVo&) { ++calls; });
    }
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(prefs.HasKey("GeoLoc"));
}

}  // namespace
}  // namespace RimoUtils

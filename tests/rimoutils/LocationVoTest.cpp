/*
 * Checks how LocationVo is written as JSON, read back, compared, hashed and printed. Sample()
 * supplies a partly filled record, so the tests cover set and null members together, and each call
 * returns a new copy that a test may change freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include <rimoutils/LocationVo.h>

namespace RimoUtils {
namespace {

LocationVo Sample() {
    LocationVo l;
    l.Ip = "203.0.113.7";
    l.Status = 200;
    l.City = "Lisbon";
    l.CountryCode = "PT";
    l.InEu = 1;
    l.Latitude = "38.7167";
    l.TimestampSec = 1'700'000'000;
    return l;
}

// Members without a value are written as null, not left out. The text is compared whole, so a
// changed name or order fails here.
TEST(LocationVoTest, StoredFormHasEveryMemberInOrder) {
    EXPECT_EQ(Sample().ToJson(),
              R"({"geoplugin_request":"203.0.113.7","geoplugin_status":200,"geoplugin_city":"Lisbon",)"
              R"("geoplugin_region":null,"geoplugin_regionCode":null,"geoplugin_regionName":null,)"
              R"("geoplugin_areaCode":null,"geoplugin_dmaCode":null,"geoplugin_countryCode":"PT",)"
              R"("geoplugin_countryName":null,"geoplugin_inEU":1,"geoplugin_continentCode":null,)"
              R"("geoplugin_continentName":null,"geoplugin_latitude":"38.7167","geoplugin_longitude":null,)"
              R"("geoplugin_locationAccuracyRadius":null,"geoplugin_timezone":null,"ts":1700000000})");
    EXPECT_EQ(LocationVo::FromJson(Sample().ToJson()), Sample());
}

TEST(LocationVoTest, ReadingIsLenientAboutNumbersAndText) {
    // Conversion works both ways: the text "206" becomes a number, while 0 and 38.5 become text.
    // Unknown members are skipped, and absent ones stay null.
    const LocationVo l = LocationVo::FromJson(
        R"({"geoplugin_status":"206","geoplugin_dmaCode":0,"geoplugin_latitude":38.5,"unknown":{"x":1},"ts":5})");
    EXPECT_EQ(l.Status, 206);
    EXPECT_EQ(l.DmaCode, "0");
    EXPECT_EQ(l.Latitude, "38.5");
    EXPECT_EQ(l.TimestampSec, 5);
    EXPECT_FALSE(l.City.has_value());
    // In turn: text that is no number, a number beyond 32 bits, an object where text belongs, an
    // array at the top level, and input that is not JSON.
    for (const char* bad : {R"({"geoplugin_status":"x"})", R"({"geoplugin_inEU":5000000000})",
                            R"({"geoplugin_city":{}})", "[]", "nope"}) {
        EXPECT_ANY_THROW(LocationVo::FromJson(bad)) << bad;
    }
}

TEST(LocationVoTest, EqualityHashAndText) {
    const LocationVo a = Sample();
    LocationVo b = Sample();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    b.TimestampSec += 1;
    EXPECT_FALSE(a.Equals(b));
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());

    LocationVo nullCity = Sample();
    nullCity.City.reset();
    LocationVo emptyCity = Sample();
    emptyCity.City = "";
    EXPECT_FALSE(nullCity.Equals(emptyCity)) << "null and empty text differ";
    LocationVo upper = Sample();
    upper.City = "LISBON";
    EXPECT_FALSE(upper.Equals(a));

    // With every other field empty the hash is the timestamp's halves combined.
    LocationVo blank;
    EXPECT_EQ(blank.GetHashCode(), 0);
    // The upper half is 5 and the lower half 3; 5 xor 3 is 6, whereas adding them would give 8.
    blank.TimestampSec = (std::int64_t{5} << 32) | 3;
    EXPECT_EQ(blank.GetHashCode(), 6);
    blank.Status = 1;
    EXPECT_NE(blank.GetHashCode(), 6);
    // The copy equal to a collapses into it, while b, one second later, stays separate.
    const std::unordered_set<LocationVo> set{a, Sample(), b};
    EXPECT_EQ(set.size(), 2u);

    // A null member keeps its label and prints nothing after it.
    EXPECT_EQ(
        Sample().ToString(),
        "Ip: 203.0.113.7, Status: 200, City: Lisbon, Region: , RegionCode: , RegionName: , AreaCode: , "
        "DmaCode: , CountryCode: PT, CountryName: , InEu: 1, ContinentCode: , ContinentName: , "
        "Latitude: 38.7167, Longitude: , LocationAccuracyRadius: , Timezone: , TimestampSec: 1700000000");
}

}  // namespace
}  // namespace RimoUtils

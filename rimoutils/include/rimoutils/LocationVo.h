#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace RimoUtils {

// A location as the IP-geolocation service reports it, plus the Unix time it arrived. Read from and stored
// as JSON with the service's member names ("geoplugin_request" ... "geoplugin_timezone", then "ts").
// Strings may be null; latitude, longitude and radius stay text as the service sends them.
struct LocationVo {
    std::optional<std::string> Ip;
    std::int32_t Status = 0;
    std::optional<std::string> City;
    std::optional<std::string> Region;
    std::optional<std::string> RegionCode;
    std::optional<std::string> RegionName;
    std::optional<std::string> AreaCode;
    std::optional<std::string> DmaCode;
    std::optional<std::string> CountryCode;
    std::optional<std::string> CountryName;
    std::int32_t InEu = 0;
    std::optional<std::string> ContinentCode;
    std::optional<std::string> ContinentName;
    std::optional<std::string> Latitude;
    std::optional<std::string> Longitude;
    std::optional<std::string> LocationAccuracyRadius;
    std::optional<std::string> Timezone;
    std::int64_t TimestampSec = 0;

    // All eighteen fields equal (strings exactly; null equals only null).
    bool Equals(const LocationVo& other) const;
    friend bool operator==(const LocationVo& a, const LocationVo& b) { return a.Equals(b); }
    // Combines the fields in order: hash = hash * 397 ^ field (32-bit wrap-around); null strings count 0.
    std::int32_t GetHashCode() const;
    // "Ip: ..., Status: ..., ..., TimestampSec: ..."; a null string prints as nothing.
    std::string ToString() const;

    // The stored form: one JSON object with all eighteen members in order, null strings as null.
    std::string ToJson() const;
    // Reads the stored form or the service's answer; unknown members are skipped, missing ones keep their
    // defaults. Throws nlohmann::json::exception for text that is not such an object.
    static LocationVo FromJson(const std::string& text);
};

// nlohmann converters (used by WebRequester<LocationVo>). Numbers sent as text and text sent as numbers
// are accepted, as the service is not strict about either.
void to_json(nlohmann::json& json, const LocationVo& location);
void from_json(const nlohmann::json& json, LocationVo& location);

}  // namespace RimoUtils

template <>
struct std::hash<RimoUtils::LocationVo> {
    std::size_t operator()(const RimoUtils::LocationVo& location) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(location.GetHashCode()));
    }
};

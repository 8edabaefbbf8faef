/*
 * Gives the location record its comparison, hash, text and JSON forms. VisitFields lists the
 * fields once; hashing, printing, writing and reading pass it a callback, and overloads chosen by
 * field type do the work. Reading accepts looser shapes, such as integers sent as text, and throws
 * std::invalid_argument when a member can't be converted. FromJson reads back what ToJson writes,
 * so the record can be stored.
 */
#include <rimoutils/LocationVo.h>

#include <charconv>
#include <limits>
#include <stdexcept>
#include <tuple>

#include <nlohmann/json.hpp>

namespace RimoUtils {

namespace {

// Every field in record order: its name, its JSON member and the member itself.
template <class L, class F>
void VisitFields(L& l, F&& f) {
    // This order determines the hash, the printed text and the member order of ToJson. The JSON
    // names are also the stored format: a renamed one is no longer found in records saved before.
    f("Ip", "geoplugin_request", l.Ip);
    f("Status", "geoplugin_status", l.Status);
    f("City", "geoplugin_city", l.City);
    f("Region", "geoplugin_region", l.Region);
    f("RegionCode", "geoplugin_regionCode", l.RegionCode);
    f("RegionName", "geoplugin_regionName", l.RegionName);
    f("AreaCode", "geoplugin_areaCode", l.AreaCode);
    f("DmaCode", "geoplugin_dmaCode", l.DmaCode);
    f("CountryCode", "geoplugin_countryCode", l.CountryCode);
    f("CountryName", "geoplugin_countryName", l.CountryName);
    f("InEu", "geoplugin_inEU", l.InEu);
    f("ContinentCode", "geoplugin_continentCode", l.ContinentCode);
    f("ContinentName", "geoplugin_continentName", l.ContinentName);
    f("Latitude", "geoplugin_latitude", l.Latitude);
    f("Longitude", "geoplugin_longitude", l.Longitude);
    f("LocationAccuracyRadius", "geoplugin_locationAccuracyRadius", l.LocationAccuracyRadius);
    f("Timezone", "geoplugin_timezone", l.Timezone);
    f("TimestampSec", "ts", l.TimestampSec);
}

// FNV-1a: stable across runs, unlike std::hash, so stored hashes could be compared later.
std::uint32_t HashText(const std::optional<std::string>& text) {
    if (!text) {
        // Absent text hashes to 0 while empty text keeps the starting value 2166136261, so the two
        // differ.
        return 0;
    }
    std::uint32_t hash = 2166136261u;
    for (const char c : *text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::uint32_t HashField(const std::optional<std::string>& value) {
    return HashText(value);
}
std::uint32_t HashField(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}
std::uint32_t HashField(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Folds the upper half into the lower, so values that differ only above bit 31 still hash
    // differently.
    return static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
}

std::string TextOf(const std::optional<std::string>& value) {
    return value.value_or("");
}
template <class I>
std::string TextOf(I value) {
    return std::to_string(value);
}

template <class Json>
void Write(Json& json, const char* member, const std::optional<std::string>& value) {
    if (value) {
        json[member] = *value;
    } else {
        // An explicit null lets Read restore the field as absent rather than empty.
        json[member] = nullptr;
    }
}
template <class Json, class I>
void Write(Json& json, const char* member, I value) {
    json[member] = value;
}

[[noreturn]] void Mismatch(const char* member, const char* expected) {
    throw std::invalid_argument(std::string("[LocationVo] Member \"") + member + "\" is not " + expected);
}

void Read(const nlohmann::json& value, const char* member, std::optional<std::string>& field) {
    if (value.is_null()) {
        field.reset();
    } else if (value.is_string()) {
        field = value.get<std::string>();
    } else if (value.is_number() || value.is_boolean()) {
        // Keeps a number or boolean as its JSON text: 12.5 becomes "12.5", true becomes "true".
        field = value.dump();
    } else {
        Mismatch(member, "text");
    }
}

template <class I>
void Read(const nlohmann::json& value, const char* member, I& field) {
    // Null leaves the field as it was, since a plain integer has no absent state.
    if (value.is_null()) {
        return;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // The unsigned test is needed because a value above the int64 range, such as
        // 18446744073709551615, turns into -1 in number and would pass the test below.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            Mismatch(member, "a number in range");
        }
        if (number < std::numeric_limits<I>::min() || number > std::numeric_limits<I>::max()) {
            Mismatch(member, "a number in range");
        }
        field = static_cast<I>(number);
        return;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        I number{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be one number that fits I: "200" passes, while "", "+5", " 5" and
        // "5km" are rejected.
        if (error != std::errc() || end != text.data() + text.size()) {
            Mismatch(member, "an integer");
        }
        field = number;
        return;
    }
    // Numbers written with a fraction, even 5.0, end here along with booleans, arrays and objects.
    Mismatch(member, "an integer");
}

}  // namespace

bool LocationVo::Equals(const LocationVo& other) const {
    const auto tie = [](const LocationVo& l) {
        // This list is separate from VisitFields, so a new field must be added to both; otherwise
        // records differing only in that field compare equal.
        return std::tie(l.Ip, l.Status, l.City, l.Region, l.RegionCode, l.RegionName, l.AreaCode, l.DmaCode,
                        l.CountryCode, l.CountryName, l.InEu, l.ContinentCode, l.ContinentName, l.Latitude,
                        l.Longitude, l.LocationAccuracyRadius, l.Timezone, l.TimestampSec);
    };
    return tie(*this) == tie(other);
}

std::int32_t LocationVo::GetHashCode() const {
    std::uint32_t hash = 0;
    bool first = true;
    VisitFields(*this, [&](const char*, const char*, const auto& value) {
        // The first field seeds the hash; each later one multiplies by 397, wrapping in unsigned
        // arithmetic, and then xors, which makes the field order matter.
        hash = first ? HashField(value) : (hash * 397u) ^ HashField(value);
        first = false;
    });
    return static_cast<std::int32_t>(hash);
}

std::string LocationVo::ToString() const {
    std::string text;
    VisitFields(*this, [&](const char* name, const char*, const auto& value) {
        if (!text.empty()) {
            text += ", ";
        }
        text += name;
        text += ": ";
        text += TextOf(value);
    });
    return text;
}

std::string LocationVo::ToJson() const {
    // ordered_json keeps the record order in the text, whereas the plain json filled by to_json
    // sorts members by name.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    VisitFields(*this,
                [&](const char*, const char* member, const auto& value) { Write(json, member, value); });
    return json.dump();
}

LocationVo LocationVo::FromJson(const std::string& text) {
    // Throws on malformed JSON as well as on a mismatch; GeoLocationService catches both and asks
    // again.
    return nlohmann::json::parse(text).get<LocationVo>();
}

void to_json(nlohmann::json& json, const LocationVo& location) {
    json = nlohmann::json::object();
    VisitFields(location,
                [&](const char*, const char* member, const auto& value) { Write(json, member, value); });
}

void from_json(const nlohmann::json& json, LocationVo& location) {
    if (!json.is_object()) {
        throw std::invalid_argument("[LocationVo] The answer is not a JSON object");
    }
    VisitFields(location, [&](const char*, const char* member, auto& field) {
        const auto found = json.find(member);
        // A missing member keeps the field's current value, and unknown members are never looked
        // at. A throw midway leaves the fields before it already changed.
        if (found != json.end()) {
            Read(*found, member, field);
        }
    });
}

}  // namespace RimoUtils

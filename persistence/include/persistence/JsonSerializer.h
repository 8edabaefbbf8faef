#pragma once

#include <persistence/JsonConverters.h>
#include <persistence/JsonRecord.h>

#include <rimoutils/Uid.h>

#include <engine/platform/JsonNesting.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

// The two JSON forms of records.
//
// JsonSerializerSettings: the threaded store's form. Members whose value is absent are not written, nor are
// members of value types (numbers, bools, records, vectors) equal to their type's default; lists and strings
// are always written when present. Vectors and quaternions go through the registered converters, first match
// wins. Reading matches members by name in any order; a missing member keeps its default; JSON null reads
// as absent for an optional member.
//
// JsonUtilitySettings: the engine JSON utility's form for plain records: every member in declaration order,
// defaults included, no converters.
//
// Both write without indentation and throw JsonReadError (or nlohmann's parse_error) on text that does not
// describe the record.
namespace doorzone {

class JsonReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct JsonSerializerSettings {
    static constexpr bool kOmitNull = true;
    static constexpr bool kOmitDefault = true;
    // Records are plain values here, so there are no reference loops to skip.
    using Converters = std::tuple<Vector2JsonConverter, Vector3JsonConverter, NullableVector3JsonConverter,
                                  QuaternionJsonConverter, NullableQuaternionJsonConverter>;
};

struct JsonUtilitySettings {
    static constexpr bool kOmitNull = false;
    static constexpr bool kOmitDefault = false;
    using Converters = std::tuple<>;
};

namespace detail {

template <class V, class Tuple>
struct FindConverter {
    using type = void;
};
template <class V, class First, class... Rest>
struct FindConverter<V, std::tuple<First, Rest...>> {
    using type = std::conditional_t<std::is_same_v<typename First::Type, V>, First,
                                    typename FindConverter<V, std::tuple<Rest...>>::type>;
};
template <class Settings, class V>
using ConverterFor = typename FindConverter<V, typename Settings::Converters>::type;

template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

template <class V>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {};

// Value types whose default value is omitted; strings and lists are reference types, never "default".
template <class V>
constexpr bool kIsValueType = !std::is_same_v<V, std::string> && !IsVector<V>::value && !IsOptional<V>::value;

using Json = nlohmann::ordered_json;

template <class Settings, class V>
Json WriteValue(const V& value);
template <class Settings, class V>
void ReadValue(const Json& token, V& value);

template <class Settings, class T>
Json WriteRecord(const T& record) {
    Json object = Json::object();
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    using V = std::remove_cvref_t<decltype(record.*(member.pointer))>;
                    const V& value = record.*(member.pointer);
                    if constexpr (IsOptional<V>::value) {
                        if (!value.has_value()) {
                            if constexpr (!Settings::kOmitNull) {
                                object[member.name] = nullptr;
                            }
                            return;
                        }
                    } else if constexpr (Settings::kOmitDefault && kIsValueType<V>) {
                        if (value == V{}) {
                            return;
                        }
                    }
                    object[member.name] = WriteValue<Settings>(value);
                }(),
                ...);
        },
        JsonRecord<T>::Members());
    return object;
}

template <class Settings, class T>
void ReadRecord(const Json& token, T& record) {
    if (!token.is_object()) {
        throw JsonReadError("[JsonSerializer] Expected an object, got " + std::string(token.type_name()));
    }
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    const auto found = token.find(member.name);
                    if (found != token.end()) {
                        ReadValue<Settings>(*found, record.*(member.pointer));
                    }
                }(),
                ...);
        },
        JsonRecord<T>::Members());
}

template <class Settings, class V>
Json WriteValue(const V& value) {
    using Converter = ConverterFor<Settings, V>;
    if constexpr (!std::is_void_v<Converter>) {
        Json token;
        Converter::WriteJson(token, value);
        return token;
    } else if constexpr (IsOptional<V>::value) {
        return value.has_value() ? WriteValue<Settings>(*value) : Json(nullptr);
    } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::int32_t> ||
                         std::is_same_v<V, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<V, RimoUtils::Uid>) {
        Json object = Json::object();
        if (!Settings::kOmitDefault || value.Value() != 0) {
            object["_value"] = value.Value();
        }
        return object;
    } else if constexpr (IsVector<V>::value) {
        Json array = Json::array();
        for (const auto& item : value) {
            array.push_back(WriteValue<Settings>(item));
        }
        return array;
    } else {
        static_assert(JsonRecordType<V>, "no JSON form for this member type");
        return WriteRecord<Settings>(value);
    }
}

template <class Settings, class V>
void ReadValue(const Json& token, V& value) {
    using Converter = ConverterFor<Settings, V>;
    if constexpr (IsOptional<V>::value) {
        if (token.is_null()) {
            value.reset();
            return;
        }
    }
    if constexpr (!std::is_void_v<Converter>) {
        value = Converter::ReadJson(token);
    } else if constexpr (IsOptional<V>::value) {
        typename V::value_type inner{};
        ReadValue<Settings>(token, inner);
        value = std::move(inner);
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!token.is_boolean()) {
            throw JsonReadError("[JsonSerializer] Expected a bool, got " + std::string(token.type_name()));
        }
        value = token.get<bool>();
    } else if constexpr (std::is_same_v<V, std::int32_t>) {
        if (!token.is_number_integer()) {
            throw JsonReadError("[JsonSerializer] Expected an integer, got " +
                                std::string(token.type_name()));
        }
        constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
        const bool fits = token.is_number_unsigned()
                              ? token.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                              : token.get<std::int64_t>() >= kMin && token.get<std::int64_t>() <= kMax;
        if (!fits) {
            throw JsonReadError("[JsonSerializer] Integer out of range: " + token.dump());
        }
        value = static_cast<std::int32_t>(token.get<std::int64_t>());
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!token.is_string()) {
            throw JsonReadError("[JsonSerializer] Expected a string, got " + std::string(token.type_name()));
        }
        value = token.get<std::string>();
    } else if constexpr (std::is_same_v<V, RimoUtils::Uid>) {
        if (!token.is_object()) {
            throw JsonReadError("[JsonSerializer] Expected a uid object, got " +
                                std::string(token.type_name()));
        }
        std::int32_t raw = 0;
        if (const auto found = token.find("_value"); found != token.end()) {
            ReadValue<Settings>(*found, raw);
        }
        value = RimoUtils::Uid(raw);
    } else if constexpr (IsVector<V>::value) {
        if (!token.is_array()) {
            throw JsonReadError("[JsonSerializer] Expected an array, got " + std::string(token.type_name()));
        }
        value.clear();
        value.reserve(token.size());
        for (const auto& item : token) {
            ReadValue<Settings>(item, value.emplace_back());
        }
    } else {
        static_assert(JsonRecordType<V>, "no JSON form for this member type");
        ReadRecord<Settings>(token, value);
    }
}

}  // namespace detail

// Record <-> JSON text in one of the forms above.
template <class Settings = JsonSerializerSettings>
class JsonSerializer {
  public:
    template <JsonRecordType T>
    static std::string Serialize(const T& record) {
        return detail::WriteRecord<Settings>(record).dump(-1, ' ', false,
                                                          nlohmann::json::error_handler_t::replace);
    }

    // The record the text describes; no value for the JSON text "null". Throws on anything else, text that
    // nests deeper than a stored file may included.
    template <JsonRecordType T>
    static std::optional<T> Deserialize(std::string_view text) {
        if (engine::platform::JsonNestingDepth(text) > engine::platform::kMaxStoredJsonDepth) {
            throw JsonReadError("[JsonSerializer] The text nests deeper than " +
                                std::to_string(engine::platform::kMaxStoredJsonDepth) + " levels");
        }
        const detail::Json root = detail::Json::parse(text);
        if (root.is_null()) {
            return std::nullopt;
        }
        T record{};
        detail::ReadRecord<Settings>(root, record);
        return record;
    }
};

// The engine's JSON utility for plain records.
using JsonUtility = JsonSerializer<JsonUtilitySettings>;

}  // namespace doorzone

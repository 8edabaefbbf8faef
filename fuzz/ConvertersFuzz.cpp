// The vector and quaternion strings of the snapshot and their number text. Contract: no crash; a string
// is accepted or rejected with JsonConverterError, nothing else; an accepted value writes a string that
// reads back to it (within 7 digits) and that every reader of at most as many components accepts; any
// float formats to text that parses back.
#include "FuzzSupport.h"

#include <persistence/FloatText.h>
#include <persistence/JsonConverters.h>

#include <cstring>

namespace {

using namespace doorzone;
using Json = nlohmann::ordered_json;

template <int N>
using Components = std::array<float, N>;

Components<2> Of(const glm::vec2& v) {
    return {v.x, v.y};
}
Components<3> Of(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
Components<4> Of(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
template <class V>
auto Of(const std::optional<V>& v) {
    FUZZ_CHECK(v.has_value());
    return Of(*v);
}

// Reads the token; when accepted, writes the value and reads that back.
template <class Converter>
void RoundTrip(const Json& token) {
    typename Converter::Type value;
    try {
        value = Converter::ReadJson(token);
    } catch (const JsonConverterError&) {
        return;
    }
    Json written;
    Converter::WriteJson(written, value);
    FUZZ_CHECK(written.is_string());
    const auto again = Converter::ReadJson(written);
    const auto a = Of(value);
    const auto b = Of(again);
    for (std::size_t i = 0; i < a.size(); ++i) {
        FUZZ_CHECK(fuzz::CloseFloat(a[i], b[i]));
    }
    // Readers of fewer components take the first ones.
    if constexpr (a.size() >= 3) {
        const glm::vec3 first = Vector3JsonConverter::ReadJson(written);
        FUZZ_CHECK(fuzz::CloseFloat(first.x, a[0]) && fuzz::CloseFloat(first.z, a[2]));
    }
    const glm::vec2 first = Vector2JsonConverter::ReadJson(written);
    FUZZ_CHECK(fuzz::CloseFloat(first.x, a[0]) && fuzz::CloseFloat(first.y, a[1]));
}

void CheckNumberText(std::string_view text) {
    float value = 0.0f;
    if (!FloatText::TryParse(text, value)) {
        return;
    }
    const std::string formatted = FloatText::Format(value);
    float again = 0.0f;
    FUZZ_CHECK(FloatText::TryParse(formatted, again));
    FUZZ_CHECK(fuzz::CloseFloat(value, again));
    // Formatting is stable once a value has gone through the text.
    float third = 0.0f;
    FUZZ_CHECK(FloatText::TryParse(FloatText::Format(again), third));
    FUZZ_CHECK(FloatText::Format(third) == FloatText::Format(again));
}

void CheckFloatBits(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(float)) {
        return;
    }
    float value = 0.0f;
    std::memcpy(&value, data, sizeof value);
    const std::string formatted = FloatText::Format(value);
    float again = 0.0f;
    FUZZ_CHECK(FloatText::TryParse(formatted, again));
    FUZZ_CHECK(fuzz::CloseFloat(value, again));
    // The general format: at most 7 significant digits, counted from the first one that is not 0.
    std::size_t digits = 0;
    for (const char c : formatted.substr(0, formatted.find('E'))) {
        if (c >= '1' && c <= '9') {
            ++digits;
        } else if (c == '0' && digits > 0) {
            ++digits;
        }
    }
    FUZZ_CHECK(digits <= 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    CheckNumberText(text);
    CheckFloatBits(data, size);

    // The string content of the member; JSON's own escaping is the snapshot fuzzer's business.
    Json token;
    try {
        token = Json(std::string(text));
        static_cast<void>(token.dump());
    } catch (const nlohmann::json::exception&) {
        return 0;  // not UTF-8: a parsed file never holds such a string
    }
    RoundTrip<Vector2JsonConverter>(token);
    RoundTrip<Vector3JsonConverter>(token);
    RoundTrip<NullableVector3JsonConverter>(token);
    RoundTrip<QuaternionJsonConverter>(token);
    RoundTrip<NullableQuaternionJsonConverter>(token);
    RoundTrip<NullableVector2JsonConverter>(token);
    return 0;
}

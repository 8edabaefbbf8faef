/*
 * Converts vectors and quaternions to and from one JSON string with components separated by bars.
 * Each converter passes its components through the shared join and parse helpers, which use
 * FloatText for the numbers. The nullable converters share the same text form and handle only the
 * case where a value is present.
 */
#include <persistence/JsonConverters.h>

#include <persistence/FloatText.h>

namespace doorzone {

namespace detail {

// The components 1, 2.5 and -3 give "1|2.5|-3"; a count of zero gives an empty string.
std::string JoinComponents(const float* components, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += '|';
        }
        text += FloatText::Format(components[i]);
    }
    return text;
}

// Fills components from left to right and throws on a bad token, so an exception can leave the
// array partly filled. The readers below parse into a local array, and nothing partial gets out of
// them.
void ParseComponents(const nlohmann::ordered_json& token, float* components, int count) {
    if (!token.is_string()) {
        throw JsonConverterError("[JsonConverter] Expected a string of components, got " +
                                 std::string(token.type_name()));
    }
    // A reference into the token, not a copy; rest and piece view the same characters.
    const std::string& text = token.get_ref<const std::string&>();
    std::string_view rest(text);
    for (int i = 0; i < count; ++i) {
        const std::size_t bar = rest.find('|');
        // With no bar left, bar is npos and substr takes all the remaining text.
        const std::string_view piece = rest.substr(0, bar);
        // Blanks around a number are accepted, but an empty piece, as in "1||3", is an error.
        if (!FloatText::TryParse(piece, components[i])) {
            throw JsonConverterError("[JsonConverter] Bad number '" + std::string(piece) + "' in \"" + text +
                                     "\"");
        }
        if (bar == std::string_view::npos) {
            // The text ended early: "1|2" read as three components stops here at i = 1.
            if (i + 1 < count) {
                throw JsonConverterError("[JsonConverter] Too few components in \"" + text + "\"");
            }
            break;
        }
        rest.remove_prefix(bar + 1);
    }
}

}  // namespace detail

namespace {

void WriteVec2(nlohmann::ordered_json& writer, const glm::vec2& v) {
    const float c[] = {v.x, v.y};
    writer = detail::JoinComponents(c, 2);
}
glm::vec2 ReadVec2(const nlohmann::ordered_json& token) {
    float c[2];
    detail::ParseComponents(token, c, 2);
    return {c[0], c[1]};
}
void WriteVec3(nlohmann::ordered_json& writer, const glm::vec3& v) {
    const float c[] = {v.x, v.y, v.z};
    writer = detail::JoinComponents(c, 3);
}
glm::vec3 ReadVec3(const nlohmann::ordered_json& token) {
    float c[3];
    detail::ParseComponents(token, c, 3);
    return {c[0], c[1], c[2]};
}
void WriteQuat(nlohmann::ordered_json& writer, const glm::quat& q) {
    // The text order is x, y, z, w, and ReadQuat depends on it.
    const float c[] = {q.x, q.y, q.z, q.w};
    writer = detail::JoinComponents(c, 4);
}
glm::quat ReadQuat(const nlohmann::ordered_json& token) {
    float c[4];
    detail::ParseComponents(token, c, 4);
    // This glm constructor takes w first, so c[3] leads: "0|0|0|1" becomes the identity rotation.
    return glm::quat(c[3], c[0], c[1], c[2]);
}

}  // namespace

void Vector2JsonConverter::WriteJson(nlohmann::ordered_json& writer, const Type& value) {
    WriteVec2(writer, value);
}
glm::vec2 Vector2JsonConverter::ReadJson(const nlohmann::ordered_json& token) {
    return ReadVec2(token);
}

void Vector3JsonConverter::WriteJson(nlohmann::ordered_json& writer, const Type& value) {
    WriteVec3(writer, value);
}
glm::vec3 Vector3JsonConverter::ReadJson(const nlohmann::ordered_json& token) {
    return ReadVec3(token);
}

void NullableVector3JsonConverter::WriteJson(nlohmann::ordered_json& writer, const Type& value) {
    // The optional must hold a value, since it is dereferenced unchecked; the same goes for the
    // other nullable writers.
    WriteVec3(writer, *value);
}
std::optional<glm::vec3> NullableVector3JsonConverter::ReadJson(const nlohmann::ordered_json& token) {
    // The result always holds a value, because bad text throws instead of giving an empty
    // optional.
    return ReadVec3(token);
}

void QuaternionJsonConverter::WriteJson(nlohmann::ordered_json& writer, const Type& value) {
    WriteQuat(writer, value);
}
glm::quat QuaternionJsonConverter::ReadJson(const nlohmann::ordered_json& token) {
    return ReadQuat(token);
}

void NullableQuaternionJsonConverter::WriteJson(nlohmann::ordered_json& writer, const Type& value) {
    WriteQuat(writer, *value);
}
std::optional<glm::quat> NullableQuaternionJsonConverter::ReadJson(const nlohmann::ordered_json& token) {
    return ReadQuat(token);
}

void NullableVector2JsonConverter::WriteJson(nlohmann::ordered_json& writer, const Type& value) {
    WriteVec2(writer, *value);
}
std::optional<glm::vec2> NullableVector2JsonConverter::ReadJson(const nlohmann::ordered_json& token) {
    return ReadVec2(token);
}

}  // namespace doorzone

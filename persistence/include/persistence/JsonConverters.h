#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// Converters of the threaded store's serializer: each takes exactly one type (the plain form or the optional
// form, never both) and writes it as one JSON string of its components joined by "|", each in FloatText form.
// Reading splits the string at every "|" and parses the first 2, 3 or 4 pieces; more pieces are ignored,
// fewer (or a token that is not a string, or a piece that is not a number) throw JsonConverterError.
namespace doorzone {

class JsonConverterError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {
std::string JoinComponents(const float* components, int count);
void ParseComponents(const nlohmann::ordered_json& token, float* components, int count);
}  // namespace detail

struct Vector2JsonConverter {
    using Type = glm::vec2;
    static void WriteJson(nlohmann::ordered_json& writer, const Type& value);
    static Type ReadJson(const nlohmann::ordered_json& token);
};

struct Vector3JsonConverter {
    using Type = glm::vec3;
    static void WriteJson(nlohmann::ordered_json& writer, const Type& value);
    static Type ReadJson(const nlohmann::ordered_json& token);
};

// Writes the contained value; never handed an absent one, since absent members are not written.
struct NullableVector3JsonConverter {
    using Type = std::optional<glm::vec3>;
    static void WriteJson(nlohmann::ordered_json& writer, const Type& value);
    static Type ReadJson(const nlohmann::ordered_json& token);
};

struct QuaternionJsonConverter {
    using Type = glm::quat;
    static void WriteJson(nlohmann::ordered_json& writer, const Type& value);
    static Type ReadJson(const nlohmann::ordered_json& token);
};

struct NullableQuaternionJsonConverter {
    using Type = std::optional<glm::quat>;
    static void WriteJson(nlohmann::ordered_json& writer, const Type& value);
    static Type ReadJson(const nlohmann::ordered_json& token);
};

// Not registered in the store's settings.
struct NullableVector2JsonConverter {
    using Type = std::optional<glm::vec2>;
    static void WriteJson(nlohmann::ordered_json& writer, const Type& value);
    static Type ReadJson(const nlohmann::ordered_json& token);
};

}  // namespace doorzone

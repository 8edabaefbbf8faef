/*
 * Fixes the exact JSON texts of the persisted records. Vectors and quaternions become strings
 * joined by bars, and the converters that write them are tested first on their own and then inside
 * a full game state. JsonSerializer leaves out absent and default members, while JsonUtility
 * writes every field. Each form is also read back, with partial, reordered and malformed input
 * showing what is tolerated and what throws.
 */
#include <persistence/CommonPlayerData.h>
#include <persistence/GameState.h>
#include <persistence/JsonConverters.h>
#include <persistence/JsonSerializer.h>
#include <persistence/PlayerSettings.h>

#include <gtest/gtest.h>

#include <cmath>

namespace doorzone {
namespace {

using Json = nlohmann::ordered_json;

TEST(JsonConverters, WriteComponentsJoinedByBars) {
    Json token;
    Vector2JsonConverter::WriteJson(token, glm::vec2(0.1f, 28.0f));
    EXPECT_EQ(token, "0.1|28");
    // The sign of negative zero survives in the text, as it does when read back in the next test.
    Vector3JsonConverter::WriteJson(token, glm::vec3(1e-05f, -0.0f, -2.5f));
    EXPECT_EQ(token, "1E-05|-0|-2.5");
    NullableVector3JsonConverter::WriteJson(token, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(token, "1|2|3");
    // The text order is x, y, z, w, so the first constructor argument, 0.5, ends up last.
    QuaternionJsonConverter::WriteJson(token, glm::quat(0.5f, 0.1f, 0.2f, 0.3f));  // w first in glm
    EXPECT_EQ(token, "0.1|0.2|0.3|0.5");
    NullableQuaternionJsonConverter::WriteJson(token, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(token, "0|0|0|1");
    NullableVector2JsonConverter::WriteJson(token, glm::vec2(12345678.0f, 0.0001f));
    EXPECT_EQ(token, "1.234568E+07|0.0001");
}

TEST(JsonConverters, ReadTakeLeadingPiecesAndRefuseTooFew) {
    // Pieces past the needed count are never parsed: "1|2|3|4|junk" gives (1, 2, 3) even though
    // its last piece is not a number.
    EXPECT_EQ(Vector3JsonConverter::ReadJson("1|2|3|4|junk"), glm::vec3(1, 2, 3));
    EXPECT_EQ(Vector2JsonConverter::ReadJson("1E-05|7|9"), glm::vec2(1e-05f, 7));
    EXPECT_EQ(*NullableVector3JsonConverter::ReadJson("0.1|0.2|0.3"), glm::vec3(0.1f, 0.2f, 0.3f));
    const glm::quat q = QuaternionJsonConverter::ReadJson("0.1|0.2|0.3|0.9|x");
    EXPECT_EQ(q, glm::quat(0.9f, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(*NullableQuaternionJsonConverter::ReadJson("0|0|0|1"), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(std::signbit(Vector3JsonConverter::ReadJson("-0|0|0").x));

    // "1|2|" does split into three pieces, but the last is empty and not a number. Numbers, null
    // and arrays are refused because the token has to be a string.
    for (const Json& bad : {Json("1|2"), Json("1|2|"), Json("1|x|3"), Json(""), Json(3), Json(nullptr),
                            Json::array({1, 2, 3})}) {
        EXPECT_THROW(Vector3JsonConverter::ReadJson(bad), JsonConverterError) << bad.dump();
    }
    EXPECT_THROW(QuaternionJsonConverter::ReadJson("1|2|3"), JsonConverterError);
}

// Sets every member except IsCamera, so the "full" case also shows that a false flag is left out.
SaveState FullRecord() {
    SaveState s;
    s.Prefab = "Car";
    s.Timer = Timer(5, 3, 1);
    s.Rotation = glm::quat(0.8f, 0.0f, 0.6f, 0.0f);
    s.Uid = RimoUtils::Uid(42);
    s.Position = glm::vec3(0.1f, 28.0f, 1e-05f);
    return s;
}

TEST(SnapshotJson, StoredFormOmitsAbsentAndDefaultMembers) {
    // Two rules meet in these cases: an optional member is dropped only when absent, while plain
    // fields are dropped when they hold their default. Member order in the text is fixed as well,
    // since whole strings are compared.
    const struct {
        const char* name;
        SaveState record;
        const char* json;
    } cases[] = {
        {"full", FullRecord(),
         R"({"Prefab":"Car","Timer":{"Hours":1,"Minutes":5,"Seconds":3},"Rotation":"0|0.6|0|0.8",)"
         R"("Uid":{"_value":42},"Position":"0.1|28|1E-05"})"},
        {"uid only",
         [] {
             SaveState s;
             s.Uid = RimoUtils::Uid(7);
             return s;
         }(),
         R"({"Uid":{"_value":7}})"},
        {"zero uid and zero timer",
         [] {
             // Both members are present, so their names are written, but the zero fields inside
             // them are dropped. That leaves an empty object for each.
             SaveState s;
             s.Uid = RimoUtils::Uid(0);
             s.Timer = Timer::Zero();
             return s;
         }(),
         R"({"Timer":{},"Uid":{}})"},
        {"minutes and seconds",
         [] {
             SaveState s;
             // Arguments are minutes, seconds, hours, so the zero left out here is Hours.
             s.Timer = Timer(5, 3, 0);
             return s;
         }(),
         R"({"Timer":{"Minutes":5,"Seconds":3}})"},
        {"origin position",
         [] {
             SaveState s;
             // The origin is a present position and must be written. Dropping it would bring the
             // entity back without any position.
             s.Position = glm::vec3(0.0f);
             return s;
         }(),
         R"({"Position":"0|0|0"})"},
        {"empty prefab text is not null",
         [] {
             SaveState s;
             s.Prefab = "";
             return s;
         }(),
         R"({"Prefab":""})"},
        {"camera flag set",
         [] {
             SaveState s;
             s.IsCamera = true;
             return s;
         }(),
         R"({"IsCamera":true})"},
        {"nothing", SaveState{}, "{}"},
    };
    for (const auto& c : cases) {
        GameState state;
        state.SaveState.push_back(c.record);
        EXPECT_EQ(JsonSerializer<>::Serialize(state), std::string(R"({"SaveState":[)") + c.json + "]}")
            << c.name;
        // The round trip shows that the omissions lose nothing: absent members return as absent
        // and zeros as zeros.
        const std::optional<GameState> back =
            JsonSerializer<>::Deserialize<GameState>(JsonSerializer<>::Serialize(state));
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_EQ(*back, state) << c.name;
    }
    // The list itself is written even when empty, unlike default members inside its entries.
    EXPECT_EQ(JsonSerializer<>::Serialize(GameState{}), R"({"SaveState":[]})");
}

TEST(SnapshotJson, ReadsMembersByNameInAnyOrder) {
    // Covers the tolerant side of reading: an unknown member is skipped, an empty Uid object means
    // uid 0, missing timer fields are zero, a null prefab counts as absent and a fourth position
    // piece is ignored.
    const auto state = JsonSerializer<>::Deserialize<GameState>(
        R"({"Other":1,"SaveState":[{"Position":"1|2|3|4","Uid":{},"Timer":{"Seconds":9},"Prefab":null},)"
        R"({"Rotation":"0|0|0|1","Prefab":"Ramp","IsCamera":true}]})");
    ASSERT_TRUE(state.has_value());
    ASSERT_EQ(state->SaveState.size(), 2u);
    const SaveState& first = state->SaveState[0];
    EXPECT_EQ(first.Position, glm::vec3(1, 2, 3));
    EXPECT_EQ(first.Uid, RimoUtils::Uid(0));
    EXPECT_EQ(first.Timer, Timer(0, 9, 0));
    EXPECT_FALSE(first.Prefab.has_value());
    EXPECT_FALSE(first.Rotation.has_value());
    EXPECT_EQ(state->SaveState[1].Prefab, "Ramp");
    EXPECT_TRUE(state->SaveState[1].IsCamera);
    // A JSON null is valid text without a record, so it gives an empty optional instead of
    // throwing.
    EXPECT_FALSE(JsonSerializer<>::Deserialize<GameState>("null").has_value());
}

TEST(SnapshotJson, UnreadableTextsThrow) {
    // The number 3000000000 does not fit a signed 32-bit uid, whose maximum is 2147483647, and 1.5
    // hours is not an integer. Neither may be wrapped or truncated silently. Text after the
    // closing brace also makes the input unreadable.
    for (const char* text :
         {"", "{", R"({"SaveState":[{"Position":"1|2"}]})", R"({"SaveState":{}})",
          R"({"SaveState":[{"Uid":{"_value":"3"}}]})", R"({"SaveState":[{"Uid":{"_value":3000000000}}]})",
          R"({"SaveState":[{"Timer":{"Hours":1.5}}]})", R"({"SaveState":[]} x)", "[1]", "\"text\""}) {
        EXPECT_ANY_THROW(JsonSerializer<>::Deserialize<GameState>(text)) << text;
    }
}

TEST(JsonUtilityForm, WritesEveryFieldInOrderWithDefaults) {
    EXPECT_EQ(JsonUtility::Serialize(CommonPlayerData{}),
              R"({"Level":0,"TotalMoney":0,"isEducationStarted":false})");
    EXPECT_EQ(
        JsonUtility::Serialize(CommonPlayerData{.Level = 3, .TotalMoney = -7, .isEducationStarted = true}),
        R"({"Level":3,"TotalMoney":-7,"isEducationStarted":true})");
    EXPECT_EQ(JsonUtility::Serialize(PlayerSettings{.vibration = true}), R"({"vibration":true})");
    EXPECT_EQ(JsonUtility::Serialize(PlayerSettings{}), R"({"vibration":false})");

    // Fields missing from the text keep their defaults, so a record written with fewer fields
    // still loads.
    const auto partial = JsonUtility::Deserialize<CommonPlayerData>(R"({"TotalMoney":12})");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(*partial, (CommonPlayerData{.Level = 0, .TotalMoney = 12, .isEducationStarted = false}));
    // A number in quotes is not converted; the wrong type throws.
    EXPECT_ANY_THROW(JsonUtility::Deserialize<CommonPlayerData>(R"({"Level":"3"})"));
}

}  // namespace
}  // namespace doorzone

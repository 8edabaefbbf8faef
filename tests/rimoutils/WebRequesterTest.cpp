/*
 * Sends requests to the fixture's local server and checks what comes back as decoded values, as
 * raw text and as a plain reachability result. Callbacks run only while the engine is stepped, so
 * each test starts its requests, steps until the callbacks have reported, and then inspects what
 * they stored. Transport failures, HTTP errors and undecodable bodies all arrive through the same
 * callback, told apart by code, success flag and error text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <rimoutils/LocationVo.h>
#include <rimoutils/NetworkConnectionChecker.h>
#include <rimoutils/WebRequester.h>

#include "WebFixture.h"

namespace RimoUtils {
namespace {

using namespace std::chrono_literals;
using testing::ClosedPortUrl;

class WebRequesterTest : public testing::WebTest {};

TEST_F(WebRequesterTest, DecodedAnswersAndFailuresArriveAsResponses) {
    struct Row {
        std::string url;
        std::int64_t code;
        bool success;
        std::optional<std::string> city;  // the decoded value's city; nullopt for no value
        // An empty part is found in any text, so such a row only demands that some error text
        // exists.
        std::string error;                // a part of the error text
        std::chrono::milliseconds timeout = 30000ms;
    };
    // Success needs a good status and a body that is either empty or decodable. An undecodable
    // body keeps its code 200 but fails, while a refused connection or a timeout has code 0
    // because no status arrived.
    const std::vector<Row> rows{
        {server.url("/geo"), 200, true, "Lisbon", ""},
        {server.url("/empty"), 200, true, std::nullopt, ""},
        {server.url("/nocontent"), 204, true, std::nullopt, ""},
        {server.url("/missing"), 404, false, std::nullopt, "404"},
        {server.url("/broken"), 200, false, std::nullopt, "[WebRequester] Can't decode the answer: "},
        {server.url("/wrongshape"), 200, false, std::nullopt, "not a JSON object"},
        {server.url("/badstatus"), 200, false, std::nullopt, "geoplugin_status"},
        {ClosedPortUrl(), 0, false, std::nullopt, ""},
        {server.url("/slow"), 0, false, std::nullopt, "", 300ms},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        engine::platform::HttpRequestOptions options;
        options.timeout = row.timeout;
        WebRequester<LocationVo> requester(options);
        std::optional<WebResponse<LocationVo>> response;
        requester.Get(row.url, [&](const WebResponse<LocationVo>& r) { response = r; });
        EXPECT_FALSE(response.has_value()) << "answers arrive in a later frame";
        ASSERT_TRUE(StepUntil([&] { return response.has_value(); }));
        EXPECT_EQ(response->ResponseCode, row.code);
        EXPECT_EQ(response->IsSuccess(), row.success);
        // Must stop the test on a mismatch, since the lines below dereference Value.
        ASSERT_EQ(response->Value.has_value(), row.city.has_value());
        if (row.city) {
            EXPECT_EQ(response->Value->City, row.city);
            EXPECT_EQ(response->Value->InEu, 1);
            EXPECT_EQ(response->Value->Timezone, "Europe/Lisbon");
        }
        if (!row.success) {
            ASSERT_TRUE(response->Error.has_value());
            EXPECT_NE(response->Error->find(row.error), std::string::npos) << *response->Error;
        }
    }
}

TEST_F(WebRequesterTest, RawTextKeepsTheBodyAsItCame) {
    WebRequester<LocationVo> requester;
    std::vector<WebResponse<std::string>> responses;
    for (const char* path : {"/ip", "/empty", "/broken", "/missing"}) {
        // The callback's parameter type selects raw text, even though this requester decodes
        // LocationVo. The cut-off JSON therefore succeeds here.
        requester.Get(server.url(path), [&](const WebResponse<std::string>& r) { responses.push_back(r); });
    }
    // This value-initialised callback collects nothing, so the wait for four responses does not
    // cover it; Settle does.
    requester.Get(server.url("/ip"), WebRequester<LocationVo>::TextCallback());
    ASSERT_TRUE(StepUntil([&] { return responses.size() == 4; }));
    Settle();
    // Answers may arrive in any order, so they are sorted by text. A response without a value
    // sorts as "~", which follows both digits and "{" in ASCII and puts the 404 last.
    std::sort(responses.begin(), responses.end(),
              [](const auto& a, const auto& b) { return a.Value.value_or("~") < b.Value.value_or("~"); });
    EXPECT_EQ(responses[0].Value, "");
    EXPECT_EQ(responses[1].Value, "203.0.113.7");
    EXPECT_EQ(responses[2].Value, "{\"geoplugin_city\": \"Lis");
    EXPECT_FALSE(responses[3].IsSuccess());
    EXPECT_EQ(responses[3].ResponseCode, 404);
    // Four collected answers plus the request with the empty callback.
    EXPECT_EQ(server.hits(), 5);
}

TEST_F(WebRequesterTest, ConnectivityNeedsExactly200) {
    struct Row {
        std::string url;
        bool reached;
    };
    // Status 204 counts as success for WebRequester but not here.
    for (const Row& row : {Row{server.url("/ip"), true}, Row{server.url("/nocontent"), false},
                           Row{server.url("/missing"), false}, Row{ClosedPortUrl(), false}}) {
        SCOPED_TRACE(row.url);
        int successes = 0;
        int failures = 0;
        NetworkConnectionChecker::Check(
            row.url, [&] { ++successes; }, [&] { ++failures; });
        // Waiting for either callback lets the counts below show that the right one ran, and ran
        // once.
        ASSERT_TRUE(StepUntil([&] { return successes + failures > 0; }));
        EXPECT_EQ(successes, row.reached ? 1 : 0);
        EXPECT_EQ(failures, row.reached ? 0 : 1);
    }
    // Both callbacks may be null. Settling completes the request before the fixture is torn down.
    NetworkConnectionChecker::Check(server.url("/ip"), nullptr, nullptr);
    Settle();
}

}  // namespace
}  // namespace RimoUtils

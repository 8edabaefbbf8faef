// The geolocation service's two inputs: the stored "GeoLoc" preference and the service's answer, decoded as
// the web requester decodes it. The input is "<stored>\0<answer>", or just "<answer>" with nothing stored.
// Contract: no crash; a fresh stored record is handed back as it reads; an answer that is not a location
// calls nothing back and leaves the stored text in place; an accepted one is stored as JSON that reads back
// to exactly the record handed to the caller.
#include "FuzzSupport.h"

#include <engine/platform/Preferences.h>
#include <rimoutils/GeoLocationService.h>
#include <rimoutils/WebRequester.h>

#include <chrono>

namespace {

using namespace RimoUtils;

constexpr std::int64_t kNow = 1'750'000'000;
constexpr std::int64_t kHours = 6;

class FixedClock final : public IDateTimeService {
  public:
    DateTimeOffset UtcNow() const override {
        return {std::chrono::system_clock::time_point(std::chrono::seconds(kNow)), std::chrono::minutes(0)};
    }
    DateTimeOffset Now() const override { return UtcNow(); }
};

// Answers at once with the body, decoded the way the real requester decodes it.
class ScriptedRequester final : public IWebRequester<LocationVo> {
  public:
    void Get(const std::string&, Callback callback) override {
        ++requests;
        WebResponse<LocationVo> response(200);
        if (!body.empty()) {
            WebRequester<LocationVo>::Decode(body, response);
        }
        callback(response);
    }
    void Get(const std::string&, TextCallback) override { FUZZ_CHECK(false && "the service asked for text"); }

    std::string body;
    int requests = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (doorzone::fuzz::SilenceLog(), true);
    static_cast<void>(silenced);
    const std::string_view input = doorzone::fuzz::AsText(data, size);
    const std::size_t split = input.find('\0');
    std::optional<std::string> stored;
    ScriptedRequester requester;
    if (split == std::string_view::npos) {
        requester.body = std::string(input);
    } else {
        stored = std::string(input.substr(0, split));
        requester.body = std::string(input.substr(split + 1));
    }

    engine::platform::Preferences preferences;
    if (stored) {
        preferences.SetString(GeoLocationService::GEO_LOCATION_KEY, *stored);
    }
    FixedClock clock;
    GeoLocationService service(kHours, &preferences, &requester, &clock);
    std::optional<LocationVo> handed;
    int calls = 0;
    service.RetrieveLocation([&](const LocationVo& location) {
        ++calls;
        handed = location;
    });
    FUZZ_CHECK(calls <= 1 && requester.requests <= 1);

    if (requester.requests == 0) {
        // Only a readable, fresh stored record spares the request, and it is handed back as it reads.
        FUZZ_CHECK(stored && calls == 1);
        const LocationVo read = LocationVo::FromJson(*stored);
        FUZZ_CHECK(read == *handed && kNow - read.TimestampSec <= kHours * 3600);
        return 0;
    }
    const std::string now = preferences.GetString(GeoLocationService::GEO_LOCATION_KEY, "\x01none");
    if (calls == 0) {
        FUZZ_CHECK(now == stored.value_or("\x01none"));
        return 0;
    }
    FUZZ_CHECK(handed->TimestampSec == kNow);
    FUZZ_CHECK(LocationVo::FromJson(now) == *handed);
    FUZZ_CHECK(handed->GetHashCode() == LocationVo::FromJson(now).GetHashCode());
    static_cast<void>(handed->ToString());
    return 0;
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <engine/di/Injection.h>
#include <rimoutils/DateTimeService.h>
#include <rimoutils/IGeoLocationService.h>
#include <rimoutils/IWebRequester.h>

namespace engine::platform {
class Preferences;
}

namespace RimoUtils {

// Looks the location up at WebEndpoints' geolocation address and keeps the last answer as JSON in the
// preference "GeoLoc". A stored answer at most hoursUpdateInterval hours old (exactly that age included) is
// returned without a request. A failed lookup logs "[GeoLocationService] Retrieve location: <error>" and
// keeps the stored answer in place.
class GeoLocationService final : public IGeoLocationService {
  public:
    using Interfaces = engine::di::Interfaces<IGeoLocationService>;
    using InjectCtor = engine::di::Ctor<std::int64_t, engine::platform::Preferences*,
                                        IWebRequester<LocationVo>*, IDateTimeService*>;

    static constexpr const char* GEO_LOCATION_KEY = "GeoLoc";

    GeoLocationService(std::int64_t hoursUpdateInterval, engine::platform::Preferences* playerPrefsManager,
                       IWebRequester<LocationVo>* locationWebRequester, IDateTimeService* dateTimeService);

    void RetrieveLocation(std::function<void(const LocationVo&)> callback) override;

    // The endpoint asked (WebEndpoints::Current().geoLocation).
    static const std::string& GeoLocUrlApi();

  private:
    void RetrieveAndStoreLocation(std::function<void(const LocationVo&)> callback);

    engine::platform::Preferences& _playerPrefsManager;
    IWebRequester<LocationVo>& _locationWebRequester;
    IDateTimeService& _dateTimeService;
    std::int64_t _hoursUpdateInterval;
    // Answers arriving after the service is gone are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace RimoUtils

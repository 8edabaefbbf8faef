#include <rimoutils/GeoLocationService.h>

#include <exception>
#include <memory>

#include <engine/core/Log.h>
#include <engine/platform/Preferences.h>
#include <rimoutils/WebEndpoints.h>

namespace RimoUtils {

GeoLocationService::GeoLocationService(std::int64_t hoursUpdateInterval,
                                       engine::platform::Preferences* playerPrefsManager,
                                       IWebRequester<LocationVo>* locationWebRequester,
                                       IDateTimeService* dateTimeService)
    : _playerPrefsManager(*playerPrefsManager),
      _locationWebRequester(*locationWebRequester),
      _dateTimeService(*dateTimeService),
      _hoursUpdateInterval(hoursUpdateInterval) {}

const std::string& GeoLocationService::GeoLocUrlApi() {
    return WebEndpoints::Current().geoLocation;
}

void GeoLocationService::RetrieveLocation(std::function<void(const LocationVo&)> callback) {
    const std::int64_t now = _dateTimeService.UtcNow().ToUnixTimeSeconds();
    if (_playerPrefsManager.HasKey(GEO_LOCATION_KEY)) {
        try {
            const LocationVo stored = LocationVo::FromJson(_playerPrefsManager.GetString(GEO_LOCATION_KEY));
            if (now - stored.TimestampSec <= _hoursUpdateInterval * 3600) {
                if (callback) {
                    callback(stored);
                }
                return;
            }
        } catch (const std::exception& e) {
            engine::core::Log().warn("[GeoLocationService] Stored location is unreadable, asking again: {}",
                                     e.what());
        }
    }
    RetrieveAndStoreLocation(std::move(callback));
}

void GeoLocationService::RetrieveAndStoreLocation(std::function<void(const LocationVo&)> callback) {
    std::weak_ptr<bool> alive = _alive;
    _locationWebRequester.Get(GeoLocUrlApi(), [this, alive, callback = std::move(callback)](
                                                  const WebResponse<LocationVo>& response) {
        if (alive.expired()) {
            return;
        }
        if (!response.IsSuccess()) {
            engine::core::Log().error("[GeoLocationService] Retrieve location: {}", *response.Error);
            return;
        }
        if (!response.Value) {
            engine::core::Log().error("[GeoLocationService] Retrieve location: the answer was empty");
            return;
        }
        LocationVo location = *response.Value;
        location.TimestampSec = _dateTimeService.UtcNow().ToUnixTimeSeconds();
        _playerPrefsManager.SetString(GEO_LOCATION_KEY, location.ToJson());
        _playerPrefsManager.Save();
        if (callback) {
            callback(location);
        }
    });
}

}  // namespace RimoUtils

/*
 * Delivers the caller's IP-based location, from a copy stored in the preferences while it is
 * recent enough, otherwise from the web service. RetrieveLocation decides between the two;
 * RetrieveAndStoreLocation sends the request, stamps the answer with the current time and saves
 * it, and the next age check reads that stamp. A request that fails or comes back empty is logged,
 * and the callback isn't called.
 */
#include <rimoutils/GeoLocationService.h>

#include <exception>
#include <limits>
#include <memory>

#include <engine/core/Log.h>
#include <engine/platform/Preferences.h>
#include <rimoutils/WebEndpoints.h>

namespace RimoUtils {

namespace {

// At most `hours` old, exactly that age included. The stored time comes from a file: an age or a limit
// beyond 64 bits saturates instead of overflowing.
bool IsFresh(std::int64_t now, std::int64_t timestamp, std::int64_t hours) {
    std::int64_t age = 0;
    // Overflow means the two times are too far apart for 64 bits: a stored time far ahead counts
    // as fresh, one far behind as stale.
    if (__builtin_sub_overflow(now, timestamp, &age)) {
        return timestamp > now;
    }
    std::int64_t limit = 0;
    // With 24 hours the limit is 86400 seconds, so an age of 86400 is still fresh and 86401 is
    // not.
    if (__builtin_mul_overflow(hours, std::int64_t{3600}, &limit)) {
        limit =
            hours > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return age <= limit;
}

}  // namespace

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
            // On this path the callback runs before RetrieveLocation returns; otherwise it has to
            // wait for the web answer.
            if (IsFresh(now, stored.TimestampSec, _hoursUpdateInterval)) {
                if (callback) {
                    callback(stored);
                }
                return;
            }
        } catch (const std::exception& e) {
            // Control then falls through to the request below, whose answer overwrites the
            // unreadable entry.
            engine::core::Log().warn("[GeoLocationService] Stored location is unreadable, asking again: {}",
                                     e.what());
        }
    }
    RetrieveAndStoreLocation(std::move(callback));
}

void GeoLocationService::RetrieveAndStoreLocation(std::function<void(const LocationVo&)> callback) {
    // The handler can outlive the service; once this weak pointer has expired, no member may be
    // touched.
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
        // The time of arrival replaces any "ts" the answer carried.
        location.TimestampSec = _dateTimeService.UtcNow().ToUnixTimeSeconds();
        _playerPrefsManager.SetString(GEO_LOCATION_KEY, location.ToJson());
        _playerPrefsManager.Save();
        if (callback) {
            callback(location);
        }
    });
}

}  // namespace RimoUtils

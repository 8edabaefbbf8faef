#pragma once

#include <string>

namespace RimoUtils {

// Addresses of the public web services, in one place. The defaults serve a release build; tests and
// deployments point them elsewhere through Current().
struct WebEndpoints {
    // IP geolocation answering with a JSON object of "geoplugin_*" members. The free tier of this service
    // offers plain http only (https needs a paid key), so the answer must be treated as untrusted input.
    static constexpr const char* kDefaultGeoLocation = "http://www.geoplugin.net/json.gp";
    // Answers with the caller's IP address as plain text.
    static constexpr const char* kDefaultConnectivity = "https://api.ipify.org";

    std::string geoLocation = kDefaultGeoLocation;
    std::string connectivity = kDefaultConnectivity;

    // The process-wide settings (main thread only).
    static WebEndpoints& Current();
};

}  // namespace RimoUtils

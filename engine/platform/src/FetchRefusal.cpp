/*
 * Turns away URLs by scheme before a request is made.
 */
#include "FetchRefusal.h"

#include <algorithm>
#include <cctype>

namespace engine::platform::detail {

std::string FetchRefusal(const std::string& url) {
    const auto colon = url.find("://");
    std::string scheme = url.substr(0, colon == std::string::npos ? 0 : colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme == "http" || scheme == "https") {
        return {};
    }
    return "Only http and https URLs can be fetched: " + url;
}

}  // namespace engine::platform::detail

/*
 * Checks links and hands the allowed ones to an external program. With launching off, Open only
 * records and logs the link but still reports success.
 */
#include <engine/platform/UrlOpener.h>

#include <algorithm>

#include <engine/core/Log.h>

#include "UrlLaunch.h"

namespace engine::platform {

UrlOpener::UrlOpener(std::string program, bool launch) : program_(std::move(program)), launch_(launch) {}

bool UrlOpener::IsAllowed(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool web = (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0 &&
                     url.size() > colon + 3;
    const bool mail = scheme == "mailto";
    if (!web && !mail) {
        return false;
    }
    // Escaped links never hold raw spaces or control bytes; a link that does was not built for opening.
    return std::none_of(url.begin(), url.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f;
    });
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        core::Log().error("Refused to open '{}': only http, https and mailto links are opened", url);
        return false;
    }
    // Recorded before the launch, so the list also holds links whose launch was off or failed.
    opened_.push_back(url);
    if (!launch_) {
        core::Log().info("Link not opened in this run: {}", url);
        return true;
    }
    return detail::LaunchUrl(program_, url);
}

}  // namespace engine::platform

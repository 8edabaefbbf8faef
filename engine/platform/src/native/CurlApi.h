#pragma once

// libcurl's entry points, loaded when the first request is made rather than linked: loading curl and its
// TLS, LDAP and Kerberos libraries at process start cost about 10 ms before the first frame.

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::platform::detail {

struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;

    // The first of `names` that loads with every entry point, initialised once per process; null with the
    // reason in `error` when none does.
    static const CurlApi* Load(const std::vector<std::string>& names, std::string& error);
};

}  // namespace engine::platform::detail

/*
 * Loads libcurl at run time and fills a table of its functions. Load tries the given names in
 * order and returns the first library that opens, has every needed function and starts; otherwise
 * it returns null with the reasons joined by "; ".
 */
#include "CurlApi.h"

#include <engine/core/LibrarySymbols.h>

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace engine::platform::detail {
namespace {

// Binds every entry point from `library`; the name of the first missing one, or empty.
std::string BindAll(void* library, CurlApi& api) {
    // Passed through every call, so a single check by the caller covers the whole table.
    std::string missing;
    core::BindSymbol(library, "curl_global_init", api.globalInit, missing);
    core::BindSymbol(library, "curl_multi_init", api.multiInit, missing);
    core::BindSymbol(library, "curl_multi_cleanup", api.multiCleanup, missing);
    core::BindSymbol(library, "curl_multi_wakeup", api.multiWakeup, missing);
    core::BindSymbol(library, "curl_multi_add_handle", api.multiAddHandle, missing);
    core::BindSymbol(library, "curl_multi_remove_handle", api.multiRemoveHandle, missing);
    core::BindSymbol(library, "curl_multi_perform", api.multiPerform, missing);
    core::BindSymbol(library, "curl_multi_info_read", api.multiInfoRead, missing);
    core::BindSymbol(library, "curl_multi_poll", api.multiPoll, missing);
    core::BindSymbol(library, "curl_easy_init", api.easyInit, missing);
    core::BindSymbol(library, "curl_easy_setopt", api.easySetopt, missing);
    core::BindSymbol(library, "curl_easy_getinfo", api.easyGetinfo, missing);
    core::BindSymbol(library, "curl_easy_cleanup", api.easyCleanup, missing);
    core::BindSymbol(library, "curl_easy_strerror", api.easyStrerror, missing);
    return missing;
}

}  // namespace

const CurlApi* CurlApi::Load(const std::vector<std::string>& names, std::string& error) {
    // A loaded library stays loaded for the process, as a linked one would; curl_global_init runs once.
    static std::mutex mutex;
    // The returned pointers stay valid: map entries do not move when others are added, and none is
    // erased.
    static std::map<std::string, CurlApi> loaded;
    // Held during loading too, so two threads cannot start the same library at once.
    std::lock_guard lock(mutex);
    error.clear();
    for (const std::string& name : names) {
        if (auto it = loaded.find(name); it != loaded.end()) {
            return &it->second;
        }
        // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL
        // keeps the library's symbols from serving others loaded afterwards.
        void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* reason = dlerror();
            error += (error.empty() ? "" : "; ") + std::string(reason != nullptr ? reason : name);
            continue;
        }
        CurlApi api;
        if (const std::string missing = BindAll(library, api); !missing.empty()) {
            error += (error.empty() ? "" : "; ") + name + " has no " + missing;
            // Nothing in the library has been started yet, so it can be unloaded before the next
            // name is tried.
            dlclose(library);
            continue;
        }
        // Has to succeed before any other libcurl call, so only a started library enters the map.
        if (const CURLcode code = api.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            error += (error.empty() ? "" : "; ") + name + " does not start: " + api.easyStrerror(code);
            continue;
        }
        return &loaded.emplace(name, api).first->second;
    }
    if (names.empty()) {
        error = "no library to load";
    }
    return nullptr;
}

}  // namespace engine::platform::detail

/*
 * Forwards a GET to the current platform's HTTP client, or reports failure through the same
 * callback when there is no platform.
 */
#include <engine/platform/WebRequest.h>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>
#include <engine/platform/Platform.h>

namespace engine::platform {

void WebRequest::Get(const std::string& url, HttpClient::Callback callback, HttpRequestOptions options) {
    if (Platform* platform = Platform::Current()) {
        platform->http().Get(url, std::move(callback), options);
        return;
    }
    core::Log().error("Cannot fetch '{}': no platform services", url);
    // The failure is posted to the main thread instead of being called from here; without an
    // engine the callback is dropped and only the log tells.
    if (core::Engine* engine = core::Engine::TryCurrent(); engine != nullptr && callback) {
        engine->mainThread().Post([callback = std::move(callback)] {
            callback(HttpResponse{0, {}, "No platform services"});
        });
    }
}

}  // namespace engine::platform

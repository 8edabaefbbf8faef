#pragma once

#include <string>

#include <engine/platform/HttpClient.h>

namespace engine::platform {

// GET through the run's HTTP client; the callback runs on the main thread in a later frame. Without a
// Platform the callback still runs (through the main-thread queue) with the error "No platform services".
struct WebRequest {
    static void Get(const std::string& url, HttpClient::Callback callback, HttpRequestOptions options = {});
};

}  // namespace engine::platform

/*
 * Runs GET requests through Emscripten's fetch and hands each result to the client's post
 * function. Get allocates a Request, which travels as the fetch's userData until Finished takes it
 * back, builds the response and posts the callback. Running lists the open fetches per client, so
 * the destructor can free their requests and close them. The in-flight counter is shared with the
 * posted functions, which may therefore run after the client is gone.
 */
#include <engine/platform/HttpClient.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include <emscripten/fetch.h>

#include <engine/core/Log.h>

#include "FetchRefusal.h"

// In a browser requests go through the page's fetch, started and answered on the main thread: no worker
// thread and no libcurl. The browser decides what a page may fetch: an endpoint that sends no CORS headers
// answers with status 0, reported like a network failure.
namespace engine::platform {
namespace {

struct Request {
    const HttpClient* client;
    std::string url;
    HttpClient::Callback callback;
    std::size_t maxBody;
    std::shared_ptr<std::atomic<std::size_t>> inFlight;
    std::function<void(std::function<void()>)> post;
};

// The fetches each live client has running, so a client going away can abort them.
std::unordered_map<const HttpClient*, std::unordered_set<emscripten_fetch_t*>>& Running() {
    // Never deleted, so clients destroyed during static destruction still find the map.
    static auto* running =
        new std::unordered_map<const HttpClient*, std::unordered_set<emscripten_fetch_t*>>();
    return *running;
}

HttpResponse ResponseOf(const emscripten_fetch_t* fetch, const Request& request) {
    HttpResponse response;
    response.status = fetch->status;
    if (fetch->status == 0) {
        response.error = "Cannot fetch " + request.url +
                         ": no network, or the server does not allow this page (no CORS headers)";
    } else if (fetch->numBytes > request.maxBody) {
        // A body of exactly maxBody bytes passes. This test precedes the status test, so an
        // oversized 404 reports its size and not its status.
        response.error =
            "Response of " + request.url + " is larger than " + std::to_string(request.maxBody) + " bytes";
    } else {
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (fetch->status >= 400) {
            // The body is kept beside the error: a 404 may give "HTTP 404 Not Found" and the
            // server's page.
            response.error = "HTTP " + std::to_string(fetch->status) +
                             (fetch->statusText[0] != '\0' ? std::string(" ") + fetch->statusText : "");
        }
    }
    return response;
}

void Finished(emscripten_fetch_t* fetch) {
    // Closing an unfinished fetch calls onerror, so the destructor leads back here after deleting
    // the request; the null stops a second use.
    if (fetch->userData == nullptr) {
        return;
    }
    std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
    HttpResponse response = ResponseOf(fetch, *request);
    Running()[request->client].erase(fetch);
    emscripten_fetch_close(fetch);
    if (!response.isSuccess()) {
        core::Log().warn("[HttpClient] {}", response.error);
    }
    request->post([counter = request->inFlight, callback = std::move(request->callback),
                   response = std::move(response)] {
        // Lowered before the callback, so a sole request's callback sees pending() at 0.
        counter->fetch_sub(1);
        if (callback) {
            callback(response);
        }
    });
}

}  // namespace

HttpClient::HttpClient(std::function<void(std::function<void()>)> post,
                       std::vector<std::string> curlLibraries)
    : post_(std::move(post)), curlLibraries_(std::move(curlLibraries)) {
    // The worker's state of the desktop client stays unused here.
    stopping_ = false;
    curl_ = nullptr;
    multi_ = nullptr;
}

HttpClient::~HttpClient() {
    auto node = Running().extract(this);
    if (node.empty()) {
        return;
    }
    for (emscripten_fetch_t* fetch : node.mapped()) {
        delete static_cast<Request*>(fetch->userData);
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);  // aborts it; no callback follows
    }
}

void HttpClient::Get(std::string url, Callback callback, HttpRequestOptions options) {
    inFlight_->fetch_add(1);
    if (std::string refusal = detail::FetchRefusal(url); !refusal.empty()) {
        // A refused URL still counts as pending until the posted function runs, and reports status
        // 0 like a network failure.
        post_([counter = inFlight_, callback = std::move(callback), refusal = std::move(refusal)] {
            counter->fetch_sub(1);
            if (callback) {
                callback(HttpResponse{0, {}, refusal});
            }
        });
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // A timeout of 0 would mean no limit to the browser, so 0 or less becomes 1 ms.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max<std::int64_t>(1, options.timeout.count()));
    attr.onsuccess = &Finished;
    attr.onerror = &Finished;
    // `url` is copied, not moved, because the emscripten_fetch call below still reads it.
    attr.userData = new Request{this, url, std::move(callback), options.maxBodyBytes, inFlight_, post_};
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    Running()[this].insert(fetch);
}

std::size_t HttpClient::pending() const {
    return inFlight_->load();
}

void HttpClient::run() {}

void HttpClient::failAll(const std::string&) {}

}  // namespace engine::platform

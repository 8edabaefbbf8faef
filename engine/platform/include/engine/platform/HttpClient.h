#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::platform {

namespace detail {
struct CurlApi;
}

// The outcome of one request. `error` is empty exactly when the request succeeded: it holds the transport
// failure (status 0) or, for an HTTP error status (400 and up), the status line such as "HTTP/1.1 404 Not
// Found".
struct HttpResponse {
    std::int64_t status = 0;
    std::string body;
    std::string error;

    bool isSuccess() const { return error.empty(); }
};

struct HttpRequestOptions {
    std::chrono::milliseconds timeout{30000};         // whole request
    std::chrono::milliseconds connectTimeout{10000};  // until connected
    std::size_t maxBodyBytes = 16u * 1024u * 1024u;   // a larger answer fails with an error
};

// HTTP(S) GET on one worker thread (libcurl, many requests at once). Callbacks run on the main thread,
// through `post`, never inside Get. Only http and https URLs are fetched; redirects are followed only to
// http or https. Requests still running when the client is destroyed are cancelled and their callbacks
// dropped. libcurl is loaded by the worker at the first request; without it every request fails with an
// error saying so (logged once) and the rest of the game goes on.
class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    // `post` hands a completion to the main thread (the engine's main-thread queue in a game);
    // `curlLibraries` are the libcurl names tried in order.
    explicit HttpClient(std::function<void(std::function<void()>)> post,
                        std::vector<std::string> curlLibraries = {"libcurl.so.4", "libcurl-gnutls.so.4"});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET and returns at once; `callback` may be empty.
    void Get(std::string url, Callback callback, HttpRequestOptions options = {});
    // Requests started and not yet handed to the main thread.
    std::size_t pending() const;

  private:
    struct Job {
        std::string url;
        Callback callback;
        HttpRequestOptions options;
    };
    void run();
    // Answers every queued job with `error` until the client stops.
    void failAll(const std::string& error);

    std::function<void(std::function<void()>)> post_;
    std::vector<std::string> curlLibraries_;
    mutable std::mutex mutex_;
    // Wakes the worker before libcurl is loaded; after that curl's own wake-up does.
    std::condition_variable wake_;
    std::deque<Job> queue_;
    // Shared with posted completions, which may run after the client is gone.
    std::shared_ptr<std::atomic<std::size_t>> inFlight_ = std::make_shared<std::atomic<std::size_t>>(0);
    bool stopping_ = false;
    // Set by the worker once libcurl is loaded, under mutex_.
    const detail::CurlApi* curl_ = nullptr;
    void* multi_ = nullptr;
    std::thread worker_;
};

}  // namespace engine::platform

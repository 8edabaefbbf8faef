/*
 * Runs HTTP GET requests on one worker thread that drives a libcurl multi handle. Get puts a job
 * in a queue guarded by mutex_ and wakes the worker, which starts transfers, collects their
 * results and hands each to post_ as a task that runs the callback. libcurl is loaded only when
 * the first job arrives; if that fails, the worker answers every job with the same error until it
 * is stopped. Stopping drops queued and unfinished requests without calling their callbacks.
 */
#include <engine/platform/HttpClient.h>

#include "CurlApi.h"
#include "FetchRefusal.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include <engine/core/Log.h>

namespace engine::platform {
namespace {

// State of one request. libcurl keeps raw pointers to this object and its error buffer, so it is
// held by unique_ptr at a fixed address until its easy handle is cleaned up.
struct Transfer {
    std::string url;
    HttpClient::Callback callback;
    std::size_t maxBody = 0;
    std::string body;
    std::string statusLine;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // The limit is inclusive: with maxBody 100 and 90 bytes held, 10 more are kept while 11 end
    // the transfer. The flag lets run() tell this from other write errors.
    if (t->body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // The data is not null-terminated, so the length has to be given.
    std::string line(data, n);
    // Each response of a redirect chain starts with its own status line; the last one wins.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.pop_back();
        }
        t->statusLine = line;
    }
    // Returning anything but the full size would make libcurl abort the transfer.
    return n;
}

}  // namespace

HttpClient::HttpClient(std::function<void(std::function<void()>)> post,
                       std::vector<std::string> curlLibraries)
    : post_(std::move(post)), curlLibraries_(std::move(curlLibraries)) {
    worker_ = std::thread([this] { run(); });
}

// The worker may be waiting on wake_ or inside multiPoll, so both are woken. The multi handle is
// cleaned up only after the join, since the worker uses it until then.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (curl_ != nullptr) {
            curl_->multiWakeup(static_cast<CURLM*>(multi_));
        }
    }
    wake_.notify_all();
    worker_.join();
    if (curl_ != nullptr) {
        curl_->multiCleanup(static_cast<CURLM*>(multi_));
    }
}

void HttpClient::Get(std::string url, Callback callback, HttpRequestOptions options) {
    // Counted before the job is queued, so the worker's task cannot lower the count first.
    inFlight_->fetch_add(1);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(url), std::move(callback), options});
        if (curl_ != nullptr) {
            curl_->multiWakeup(static_cast<CURLM*>(multi_));
        }
    }
    wake_.notify_all();
}

std::size_t HttpClient::pending() const {
    return inFlight_->load();
}

// Keeps answering until stopping_ is set, so requests made after the failed load get a response
// too. A refused URL still gets its own message rather than the general one.
void HttpClient::failAll(const std::string& error) {
    for (;;) {
        std::deque<Job> jobs;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            jobs.swap(queue_);
        }
        for (Job& job : jobs) {
            std::string refusal = detail::FetchRefusal(job.url);
            HttpResponse response{0, {}, refusal.empty() ? error : std::move(refusal)};
            post_([counter = inFlight_, callback = std::move(job.callback), response = std::move(response)] {
                // Lowered before the callback, so a callback that asks pending() no longer counts
                // its own request.
                counter->fetch_sub(1);
                if (callback) {
                    callback(response);
                }
            });
        }
    }
}

void HttpClient::run() {
    {
        std::unique_lock lock(mutex_);
        // Only waits for a job and leaves it in the queue; the main loop takes it once libcurl is
        // ready.
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
    }
    std::string loadError;
    const detail::CurlApi* curl = detail::CurlApi::Load(curlLibraries_, loadError);
    CURLM* multi = curl != nullptr ? curl->multiInit() : nullptr;
    if (multi == nullptr) {
        const std::string error =
            "HTTP requests are unavailable: " + (curl == nullptr ? "cannot load libcurl (" + loadError + ")"
                                                                 : std::string("libcurl cannot start"));
        core::Log().error("[HttpClient] {}", error);
        failAll(error);
        return;
    }
    {
        // Published under the lock because Get and the destructor read both from other threads.
        // Jobs queued during the load need no wake-up, as the loop below empties the queue before
        // it first polls.
        std::lock_guard lock(mutex_);
        curl_ = curl;
        multi_ = multi;
    }
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;

    const auto finish = [&](HttpClient::Callback callback, HttpResponse response) {
        // The count drops in the posted task so pending() covers the hand-over to the main thread.
        post_([counter = inFlight_, callback = std::move(callback), response = std::move(response)] {
            counter->fetch_sub(1);
            if (callback) {
                callback(response);
            }
        });
    };

    for (;;) {
        std::deque<Job> jobs;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
            // Taking the whole queue at once keeps the lock short, so Get does not wait while
            // transfers are set up.
            jobs.swap(queue_);
        }
        for (Job& job : jobs) {
            if (std::string refusal = detail::FetchRefusal(job.url); !refusal.empty()) {
                finish(std::move(job.callback), HttpResponse{0, {}, std::move(refusal)});
                continue;
            }
            auto transfer = std::make_unique<Transfer>();
            transfer->url = job.url;
            transfer->callback = std::move(job.callback);
            transfer->maxBody = job.options.maxBodyBytes;
            CURL* easy = curl->easyInit();
            curl->easySetopt(easy, CURLOPT_URL, transfer->url.c_str());
            curl->easySetopt(easy, CURLOPT_HTTPGET, 1L);
            // FetchRefusal sees only the first URL; these two options hold redirect targets to the
            // same schemes.
            curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl->easySetopt(easy, CURLOPT_MAXREDIRS, 10L);
            // Keeps libcurl from using signals for timeouts, which do not suit a process with
            // several threads.
            curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.options.timeout.count()));
            curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(job.options.connectTimeout.count()));
            curl->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
            curl->easySetopt(easy, CURLOPT_USERAGENT, "doorzone");
            curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, onBody);
            curl->easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
            curl->easySetopt(easy, CURLOPT_HEADERDATA, transfer.get());
            curl->easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            curl->multiAddHandle(multi, easy);
            // The easy handle is the key by which a finished message finds its transfer again.
            running.emplace(easy, std::move(transfer));
        }

        int active = 0;
        curl->multiPerform(multi, &active);
        int queued = 0;
        while (CURLMsg* msg = curl->multiInfoRead(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            // Copied out now, because the message is no longer valid once its handle is removed
            // below.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto node = running.extract(easy);
            Transfer& t = *node.mapped();
            HttpResponse response;
            long status = 0;
            curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = status;
            // Checked first, as an aborted body also arrives as a libcurl error with a less
            // helpful text.
            if (t.tooLarge) {
                response.error =
                    "Response of " + t.url + " is larger than " + std::to_string(t.maxBody) + " bytes";
            } else if (code != CURLE_OK) {
                response.error =
                    t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl->easyStrerror(code);
            } else if (status >= 400) {
                // A 404 carries its status line, such as "HTTP/1.1 404 Not Found", as the error
                // and still delivers the body; without a status line the error is "HTTP 404".
                response.error = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
                response.body = std::move(t.body);
            } else {
                response.body = std::move(t.body);
            }
            // The handle must leave the multi handle before it is cleaned up; the extracted node
            // keeps the transfer alive through both.
            curl->multiRemoveHandle(multi, easy);
            curl->easyCleanup(easy);
            finish(std::move(t.callback), std::move(response));
        }
        // Sleeps until there is network activity, a wake-up or one second has passed. A wake-up
        // sent before this call still ends it at once, so a job queued since the swap is not left
        // waiting.
        curl->multiPoll(multi, nullptr, 0, 1000, nullptr);
    }

    for (auto& [easy, transfer] : running) {
        curl->multiRemoveHandle(multi, easy);
        curl->easyCleanup(easy);
    }
}

}  // namespace engine::platform

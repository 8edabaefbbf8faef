#include <engine/platform/HttpClient.h>

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <engine/core/Log.h>

namespace engine::platform {
namespace {

std::once_flag curlInit;

// Lower-cased scheme of a URL, or empty.
std::string schemeOf(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) {
        return {};
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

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
    std::string line(data, n);
    // Each response of a redirect chain starts with its own status line; the last one wins.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.pop_back();
        }
        t->statusLine = line;
    }
    return n;
}

}  // namespace

HttpClient::HttpClient(std::function<void(std::function<void()>)> post) : post_(std::move(post)) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Get(std::string url, Callback callback, HttpRequestOptions options) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(url), std::move(callback), options});
    }
    inFlight_->fetch_add(1);
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::size_t HttpClient::pending() const {
    return inFlight_->load();
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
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
            jobs.swap(queue_);
        }
        for (Job& job : jobs) {
            const std::string scheme = schemeOf(job.url);
            if (scheme != "http" && scheme != "https") {
                finish(std::move(job.callback),
                       HttpResponse{0, {}, "Only http and https URLs can be fetched: " + job.url});
                continue;
            }
            auto transfer = std::make_unique<Transfer>();
            transfer->url = job.url;
            transfer->callback = std::move(job.callback);
            transfer->maxBody = job.options.maxBodyBytes;
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.options.timeout.count()));
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(job.options.connectTimeout.count()));
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "doorzone");
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            curl_multi_add_handle(multi, easy);
            running.emplace(easy, std::move(transfer));
        }

        int active = 0;
        curl_multi_perform(multi, &active);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto node = running.extract(easy);
            Transfer& t = *node.mapped();
            HttpResponse response;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = status;
            if (t.tooLarge) {
                response.error =
                    "Response of " + t.url + " is larger than " + std::to_string(t.maxBody) + " bytes";
            } else if (code != CURLE_OK) {
                response.error =
                    t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl_easy_strerror(code);
            } else if (status >= 400) {
                response.error = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
                response.body = std::move(t.body);
            } else {
                response.body = std::move(t.body);
            }
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            finish(std::move(t.callback), std::move(response));
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    for (auto& [easy, transfer] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
}

}  // namespace engine::platform

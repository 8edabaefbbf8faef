// Whole HTTP answers, as a server on 127.0.0.1 sends them, through the platform's HTTP client to the web
// requester (the geolocation answer decoded, and the raw text form) and to the connectivity check (the IP
// service's answer). The input is the answer's raw bytes: status line, headers and body. Contract: no crash
// and no hang (every callback arrives); the three readers agree on whether the answer arrived; the check
// succeeds exactly for a status of 200; a decoded location round-trips through its stored form.
#include "FuzzSupport.h"

#include <engine/core/Engine.h>
#include <engine/platform/Platform.h>
#include <rimoutils/LocationVo.h>
#include <rimoutils/NetworkConnectionChecker.h>
#include <rimoutils/WebRequester.h>

#include <chrono>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace RimoUtils;

// Answers every connection with the current bytes, then closes it, so that no answer can keep a client
// waiting for more.
class RawServer {
  public:
    RawServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        FUZZ_CHECK(listener_ >= 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FUZZ_CHECK(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        FUZZ_CHECK(::listen(listener_, 64) == 0);
        socklen_t length = sizeof address;
        FUZZ_CHECK(::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        port_ = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    void SetAnswer(std::string bytes) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(bytes);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    void Serve() {
        for (;;) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                continue;
            }
            ReadRequest(connection);
            std::string answer;
            {
                std::lock_guard lock(mutex_);
                answer = answer_;
            }
            std::size_t sent = 0;
            while (sent < answer.size()) {
                const ssize_t n =
                    ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) {
                    break;
                }
                sent += static_cast<std::size_t>(n);
            }
            ::shutdown(connection, SHUT_RDWR);
            ::close(connection);
        }
    }

    // Reads up to the blank line that ends the request's headers (bounded in size and time).
    static void ReadRequest(int connection) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd fd{connection, POLLIN, 0};
            if (::poll(&fd, 1, 1000) <= 0) {
                return;
            }
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string answer_;
};

struct World {
    engine::core::Engine engine{engine::core::EngineConfig{}};
    engine::platform::Platform platform{
        engine,
        engine::platform::PlatformOptions{doorzone::fuzz::ScratchFolder().string(), true, "prefs.json"}};
    RawServer server;
    WebRequester<LocationVo> requester{
        engine::platform::HttpRequestOptions{std::chrono::seconds(5), std::chrono::seconds(2), 1u << 20}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace RimoUtils;
    // Kept for the whole process: the server's thread never stops.
    static World* world = [] {
        doorzone::fuzz::SilenceLog();
        return new World();
    }();
    world->server.SetAnswer(std::string(doorzone::fuzz::AsText(data, size)));

    std::optional<WebResponse<LocationVo>> decoded;
    std::optional<WebResponse<std::string>> text;
    std::optional<bool> reached;
    const std::string url = world->server.Url();
    world->requester.Get(url, [&](const WebResponse<LocationVo>& response) { decoded = response; });
    world->requester.Get(url, [&](const WebResponse<std::string>& response) { text = response; });
    NetworkConnectionChecker::Check(
        url, [&] { reached = true; }, [&] { reached = false; });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(decoded && text && reached) && std::chrono::steady_clock::now() < deadline) {
        world->engine.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    FUZZ_CHECK(decoded && text && reached);

    // The same bytes reached all three; only the decoding of the body may fail on its own.
    const bool arrived = text->IsSuccess();
    const bool decodeFailed = decoded->Error && decoded->Error->starts_with("[WebRequester]");
    FUZZ_CHECK(decoded->IsSuccess() == arrived || (arrived && decodeFailed));
    FUZZ_CHECK(*reached == (arrived && text->ResponseCode == 200));
    if (arrived) {
        // libcurl takes whatever number a status line holds; only 400 and up count as errors.
        FUZZ_CHECK(text->ResponseCode < 400);
    } else {
        FUZZ_CHECK(!text->Error->empty());
    }
    if (decoded->IsSuccess() && decoded->Value) {
        FUZZ_CHECK(LocationVo::FromJson(decoded->Value->ToJson()) == *decoded->Value);
    }
    return 0;
}

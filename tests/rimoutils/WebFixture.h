/*
 * Gives web tests a headless engine, its platform layer and a local HTTP server with one canned
 * answer per path. The server answers on its own threads, while the test drives the engine by
 * stepping it until a response has come. A test builds addresses with url(), waits with StepUntil
 * or Settle, and can compare hits() with the requests it sent.
 */
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <engine/core/Engine.h>
#include <engine/platform/Platform.h>

#include <test_support/HeadlessEngine.h>
#include <test_support/TempFolder.h>

namespace RimoUtils::testing {

// The raw string keeps the backslash in "Europe\/Lisbon", so a JSON decoder has to turn the escape
// into a plain slash. Some numbers come as text and one field is null.
inline constexpr const char* kGeoAnswer = R"({
  "geoplugin_request":"203.0.113.7","geoplugin_status":200,"geoplugin_delay":"1ms",
  "geoplugin_city":"Lisbon","geoplugin_region":"Lisbon","geoplugin_regionCode":"11",
  "geoplugin_regionName":"Lisbon","geoplugin_areaCode":"","geoplugin_dmaCode":"",
  "geoplugin_countryCode":"PT","geoplugin_countryName":"Portugal","geoplugin_inEU":1,
  "geoplugin_euVATrate":23,"geoplugin_continentCode":"EU","geoplugin_continentName":"Europe",
  "geoplugin_latitude":"38.7167","geoplugin_longitude":"-9.1333",
  "geoplugin_locationAccuracyRadius":"20","geoplugin_timezone":"Europe\/Lisbon",
  "geoplugin_currencyCode":"EUR","geoplugin_currencySymbol":null})";

// A cpp-httplib server on 127.0.0.1 (a free port) that answers like the public services, counting requests.
class LocalServer {
  public:
    LocalServer() {
        Route("/geo", [](httplib::Response& res) { res.set_content(kGeoAnswer, "application/json"); });
        Route("/ip", [](httplib::Response& res) { res.set_content("203.0.113.7", "text/plain"); });
        Route("/nocontent", [](httplib::Response& res) { res.status = 204; });
        Route("/empty", [](httplib::Response& res) { res.set_content("", "application/json"); });
        Route("/missing", [](httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        Route("/moved", [](httplib::Response& res) { res.set_redirect("/elsewhere"); });
        // The text breaks off inside a string, so parsing fails although the status is 200.
        Route("/broken",
              [](httplib::Response& res) { res.set_content("{\"geoplugin_city\": \"Lis", "text/html"); });
        Route("/wrongshape",
              [](httplib::Response& res) { res.set_content("[1, 2, 3]", "application/json"); });
        Route("/badstatus", [](httplib::Response& res) {
            res.set_content("{\"geoplugin_status\": \"fine\"}", "application/json");
        });
        // The delay must outlast the timeout of a test that expects this path to time out.
        Route("/slow", [](httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content(kGeoAnswer, "application/json");
        });
        // Binding before the thread starts means the port is known by the time url() can be
        // called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waiting here ensures that the server is accepting before a test sends a request or the
        // destructor calls stop().
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalServer() {
        // Stopping makes listen_after_bind return, which lets the join finish. Destroying the
        // thread unjoined would end the process.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int hits() const { return hits_.load(); }

  private:
    void Route(const std::string& path, std::function<void(httplib::Response&)> answer) {
        server_.Get(path, [this, answer](const httplib::Request&, httplib::Response& res) {
            // Counting comes before the answer, so a slow request is counted even if its client
            // has given up. A path without a route is not counted.
            ++hits_;
            answer(res);
        });
    }

    httplib::Server server_;
    int port_ = 0;
    // Atomic because the server's threads increment it while the test thread reads it.
    std::atomic<int> hits_{0};
    std::thread thread_;
};

// An address on this machine where nothing listens: a port bound and released again.
inline std::string ClosedPortUrl() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to pick a free port.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // The chosen port has to be read back before the socket is closed. It arrives in network byte
    // order, hence ntohs below.
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/geo";
}

// A headless engine with its platform (in a fresh data folder) and a local server.
class WebTest : public ::testing::Test {
  protected:
    WebTest() : platform_(engine, MakeOptions(dataDir_.path())) {}

    bool StepUntil(const std::function<bool()>& done) {
        return doorzone::test::StepUntil(engine, done, std::chrono::milliseconds(2));
    }
    // Steps until every request started so far has been answered and handed over.
    void Settle() {
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(StepUntil([this] { return platform_.http().pending() == 0; }));
        engine.Step();
    }
    engine::platform::Platform& platform() { return platform_; }

    engine::core::Engine engine;
    LocalServer server;

  private:
    // Static, because it runs while the fixture is still being constructed and needs nothing but
    // the folder.
    static engine::platform::PlatformOptions MakeOptions(const std::filesystem::path& dir) {
        engine::platform::PlatformOptions options;
        options.dataDir = dir.string();
        options.headless = true;
        return options;
    }
    // Declared before platform_, which takes its path on construction. Members are destroyed in
    // reverse, so the platform goes before its folder, and before the server and the engine above.
    doorzone::test::TempFolder dataDir_;
    engine::platform::Platform platform_;
};

}  // namespace RimoUtils::testing

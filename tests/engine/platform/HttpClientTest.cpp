/*
 * Exercises the asynchronous HTTP client against a local server, from request to callback. The
 * client hands finished work to a main-thread queue, and callbacks run only when the test thread
 * drains that queue. The fixture stores each response under a name, so a test can start several
 * requests, wait for the expected number and then compare them in any order. Further tests cover
 * destroying the client early and running without libcurl.
 */
#include <engine/platform/HttpClient.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <thread>

#include <engine/core/MainThread.h>

namespace engine::platform {
namespace {

using namespace std::chrono_literals;

// A cpp-httplib server on 127.0.0.1 with a few fixed routes.
class LocalServer {
  public:
    LocalServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ip\": \"127.0.0.1\"}", "application/json");
        });
        server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(1500ms);
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        // Binding happens before the thread starts, so port_ is fixed by the time url() can be
        // called, and a free port avoids clashes between parallel runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Wait for the accept loop, so that requests and stop() meet a server that is already
        // running.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~LocalServer() {
        // stop() makes listen_after_bind return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Drives a client whose completions go to a main-thread queue drained by the test thread.
class HttpClientTest : public ::testing::Test {
  protected:
    HttpClientTest()
        : client(std::make_unique<HttpClient>([this](auto work) { queue.Post(std::move(work)); })) {}

    // Drains the queue until `count` responses arrived (or 60 s passed: a loaded machine under a sanitizer).
    void WaitFor(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (responses.size() < count && std::chrono::steady_clock::now() < deadline) {
            queue.Drain();
            std::this_thread::sleep_for(5ms);
        }
        // ASSERT_EQ needs a function returning void, and on failure it leaves only WaitFor, not
        // the calling test.
        ASSERT_EQ(responses.size(), count);
    }
    // The name is captured by value because the callback runs after Keep has returned. Names must
    // differ within a test: a repeated one overwrites its entry, and WaitFor would never reach its
    // count.
    HttpClient::Callback Keep(const std::string& name) {
        return [this, name](const HttpResponse& r) {
            EXPECT_TRUE(queue.isMainThread());
            responses[name] = r;
        };
    }

    // Declaration order matters: members are destroyed in reverse, so the client goes before the
    // server it talks to and before the queue it posts to.
    core::MainThread queue;
    LocalServer server;
    std::unique_ptr<HttpClient> client;
    std::map<std::string, HttpResponse> responses;
};

TEST_F(HttpClientTest, CompletesOnTheMainThreadWithStatusBodyAndError) {
    HttpRequestOptions quick;
    // Well below the 1500 ms that /slow sleeps, so the timeout comes first.
    quick.timeout = 300ms;
    HttpRequestOptions small;
    // /big sends 4096 bytes, which is over this limit.
    small.maxBodyBytes = 1000;
    client->Get(server.url("/ok"), Keep("ok"));
    client->Get(server.url("/empty"), Keep("empty"));
    client->Get(server.url("/missing"), Keep("missing"));
    client->Get(server.url("/moved"), Keep("moved"));
    client->Get(server.url("/slow"), Keep("slow"), quick);
    client->Get(server.url("/big"), Keep("big"), small);
    client->Get("http://127.0.0.1:1/refused", Keep("refused"));
    client->Get("file:///etc/passwd", Keep("file"));
    // Holds even for requests that have already failed, since nothing has drained the queue yet.
    EXPECT_TRUE(responses.empty()) << "callbacks never run inside Get";
    // The request with a refused scheme counts as pending too, until its callback is delivered.
    EXPECT_EQ(client->pending(), 8u);
    WaitFor(8);
    EXPECT_EQ(client->pending(), 0u);

    struct Expect {
        std::string name;
        std::int64_t status;
        std::string body;
        std::string errorPart;  // empty: success
    };
    // "moved" shows the redirect being followed to /ok. "big" keeps its status 200 although its
    // body is dropped. The text "onnect" matches both "Connect" and "connect".
    const std::vector<Expect> table = {
        {"ok", 200, "{\"ip\": \"127.0.0.1\"}", ""},
        {"empty", 204, "", ""},
        {"missing", 404, "no such page", "404 Not Found"},
        {"moved", 200, "{\"ip\": \"127.0.0.1\"}", ""},
        {"slow", 0, "", "timed out"},
        {"big", 200, "", "larger than 1000 bytes"},
        {"refused", 0, "", "onnect"},
        {"file", 0, "", "Only http and https"},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.name);
        const HttpResponse& r = responses.at(e.name);
        EXPECT_EQ(r.body, e.body);
        if (e.errorPart.empty()) {
            EXPECT_EQ(r.status, e.status);
            EXPECT_TRUE(r.isSuccess()) << r.error;
        } else {
            EXPECT_FALSE(r.isSuccess());
            EXPECT_NE(r.error.find(e.errorPart), std::string::npos) << r.error;
            // A zero in the table means the status of a failed request is not compared.
            if (e.status != 0) {
                EXPECT_EQ(r.status, e.status);
            }
        }
    }
}

TEST_F(HttpClientTest, DestroyingTheClientDropsRequestsInFlight) {
    bool called = false;
    client->Get(server.url("/slow"), [&](const HttpResponse&) { called = true; });
    // Gives the request time to get under way; /slow answers only after 1500 ms, so it is still
    // open when the client is destroyed.
    std::this_thread::sleep_for(50ms);
    client.reset();
    // Runs whatever was posted before or during destruction, so a completion left in the queue
    // would show up in called.
    queue.Drain();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, WithoutLibcurlEveryRequestFailsWithTheReason) {
    // Replaces the fixture's client with one whose only library candidate does not exist.
    client = std::make_unique<HttpClient>([this](auto work) { queue.Post(std::move(work)); },
                                          std::vector<std::string>{"libdoorzone-no-such-curl.so"});
    client->Get(server.url("/ok"), Keep("first"));
    WaitFor(1);
    // Sent after the first failure has arrived, to show that later requests get the same reason
    // and not only the one that tried to load.
    client->Get(server.url("/ok"), Keep("later"));
    client->Get("file:///etc/passwd", Keep("file"));
    // responses still holds "first", so the total is three.
    WaitFor(3);
    EXPECT_EQ(client->pending(), 0u);
    for (const char* name : {"first", "later"}) {
        const HttpResponse& r = responses.at(name);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.error.find("cannot load libcurl"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("libdoorzone-no-such-curl.so"), std::string::npos) << r.error;
    }
    // The scheme check gives its own message even when the library is missing.
    EXPECT_NE(responses.at("file").error.find("Only http and https"), std::string::npos);
}

}  // namespace
}  // namespace engine::platform

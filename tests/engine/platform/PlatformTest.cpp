/*
 * Checks that the platform object connects its services to the engine and to the static
 * Application, PlayerPrefs and WebRequest calls. Each test builds an engine first and then a
 * platform on top of it, with a temporary data folder and headless mode. The tests then follow
 * what happens across frames, at shutdown and in a second run over the same folder.
 */
#include <engine/platform/Platform.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/platform/WebRequest.h>

#include <test_support/TempFolder.h>

using doorzone::test::TempFolder;

namespace engine::platform {
namespace {

using namespace std::chrono_literals;

// The trailing slash is part of the value, because the path test compares the folder text
// character by character.
PlatformOptions Options(const TempFolder& dir) {
    PlatformOptions options;
    options.dataDir = (dir / "files") + "/";
    options.headless = true;
    return options;
}

TEST(Platform, VersionComesFromTheBuild) {
    EXPECT_EQ(Application::version(), DOORZONE_EXPECTED_VERSION);
    EXPECT_FALSE(Application::version().empty());
}

TEST(Platform, ExposesTheDataFolderTextExactly) {
    TempFolder dir;
    core::Engine engine;
    Platform platform(engine, Options(dir));
    EXPECT_EQ(Application::persistentDataPath(), (dir / "files") + "/");
    EXPECT_EQ(platform.preferences().filePath(), (dir / "files") + "/prefs.json");
}

TEST(Platform, PreferencesAreSavedWhenTheEngineQuits) {
    TempFolder dir;
    {
        // The block ends the first run completely: the platform is destroyed before the engine,
        // and both are gone before the second pair is built.
        core::Engine engine;
        Platform platform(engine, Options(dir));
        // A quit during start-up, while saves are held, writes too.
        platform.preferences().HoldSaves();
        PlayerPrefs::SetInt("musicon", 0);
        PlayerPrefs::SetString("AppVersion", Application::version());
        // No Save call comes before this, so the values can reach the disk only through the
        // shutdown.
        engine.Shutdown();
        // Read back through a fresh reader before the platform goes away: the quit hook wrote it.
        Preferences onDisk((dir / "files/prefs.json"));
        EXPECT_EQ(onDisk.GetInt("musicon", -1), 0);
        EXPECT_EQ(onDisk.GetString("AppVersion"), Application::version());
    }
    // A second run over the same folder must load what the first one wrote.
    core::Engine engine;
    Platform platform(engine, Options(dir));
    EXPECT_TRUE(PlayerPrefs::HasKey("musicon"));
    // The stored 0 differs from the default 1, so a value that was not loaded would be noticed.
    EXPECT_EQ(PlayerPrefs::GetInt("musicon", 1), 0);
}

TEST(Platform, HeadlessRunsRecordLinksAndQuitStopsTheEngine) {
    TempFolder dir;
    core::Engine engine;
    Platform platform(engine, Options(dir));
    // Headless mode records the accepted link. The refused file link leaves no record, hence the
    // count of one.
    EXPECT_TRUE(Application::OpenURL("mailto:team@example.org?subject=Hello"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(platform.urls().opened().size(), 1u);
    Application::Quit();
    // Quit only raises a request that the engine reports; the test goes on using the engine
    // afterwards.
    EXPECT_TRUE(engine.quitRequested());
}

TEST(Platform, WebRequestsCompleteInALaterFrame) {
    TempFolder dir;
    core::Engine engine;
    std::optional<HttpResponse> response;
    {
        core::LogCapture log;
        // Without platform services the caller still hears back, with an error.
        WebRequest::Get("http://127.0.0.1:1/", [&](const HttpResponse& r) { response = r; });
        // The error is known at once but is still delivered by the next Step, so callers see the
        // same order with and without services.
        EXPECT_FALSE(response);
        engine.Step();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->error, "No platform services");
    }
    Platform platform(engine, Options(dir));
    // Without the reset, the earlier error would end the wait loop before the real request had
    // finished.
    response.reset();
    WebRequest::Get("http://127.0.0.1:1/", [&](const HttpResponse& r) { response = r; });
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!response && std::chrono::steady_clock::now() < deadline) {
        // Stepping is what delivers the completion; sleeping alone would never set response.
        engine.Step();
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->isSuccess());
    // No HTTP answer was received, so there is no status to report.
    EXPECT_EQ(response->status, 0);
}

}  // namespace
}  // namespace engine::platform

#pragma once

#include <optional>
#include <string>

#include <engine/core/Callbacks.h>
#include <engine/platform/HttpClient.h>
#include <engine/platform/Preferences.h>
#include <engine/platform/UrlOpener.h>
#include <engine/platform/Vibrator.h>

namespace engine::core {
class Engine;
}

namespace engine::platform {

struct PlatformOptions {
    std::optional<std::string> dataDir;          // --data-dir; see ResolveDataFolder
    bool headless = false;                       // links are recorded, not opened
    std::string preferencesFile = "prefs.json";  // inside the data folder
};

// The platform services of one run: the data folder, preferences, HTTP, links, the vibrator. At most one
// exists at a time; the static facades (PlayerPrefs, Application, WebRequest) reach it through Current().
// Made with an engine, HTTP completions go through the engine's main-thread queue and the preferences are
// saved when the engine quits. Destruction saves the preferences and cancels running requests.
class Platform {
  public:
    Platform(core::Engine& engine, PlatformOptions options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The live platform, or null.
    static Platform* Current();

    // Exact path text of the data folder, ending with a separator.
    const std::string& persistentDataPath() const { return dataPath_; }
    Preferences& preferences() { return preferences_; }
    HttpClient& http() { return http_; }
    UrlOpener& urls() { return urls_; }
    Vibrator& vibrator() { return vibrator_; }
    // Asks the engine to stop after the current frame.
    void Quit();

  private:
    core::Engine& engine_;
    std::string dataPath_;
    Preferences preferences_;
    HttpClient http_;
    UrlOpener urls_;
    Vibrator vibrator_;
    core::CallbackId quitHook_ = 0;
};

}  // namespace engine::platform

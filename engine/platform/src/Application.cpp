/*
 * Gives callers static access to the app's version, data folder, link opening and quitting, by
 * forwarding to the current Platform. Without one, the data folder is worked out from the
 * environment, links are refused with a log line, and quitting goes to the current engine, if
 * there is one.
 */
#include <engine/platform/Application.h>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/platform/DataFolder.h>
#include <engine/platform/Platform.h>

namespace engine::platform {

const std::string& Application::version() {
    static const std::string text = DOORZONE_APP_VERSION;
    return text;
}

std::string Application::persistentDataPath() {
    if (Platform* platform = Platform::Current()) {
        return platform->persistentDataPath();
    }
    return ResolveDataFolder(std::nullopt);
}

bool Application::OpenURL(const std::string& url) {
    if (Platform* platform = Platform::Current()) {
        return platform->urls().Open(url);
    }
    core::Log().error("Cannot open '{}': no platform services", url);
    return false;
}

void Application::Quit() {
    if (Platform* platform = Platform::Current()) {
        platform->Quit();
    } else if (core::Engine* engine = core::Engine::TryCurrent()) {
        engine->Quit();
    }
}

}  // namespace engine::platform

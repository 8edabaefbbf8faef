/*
 * Ties the data folder, preferences, HTTP and link opening to one engine. HTTP results are posted
 * to the engine's main-thread queue, and preferences are saved on quit and again on destruction if
 * still changed.
 */
#include <engine/platform/Platform.h>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>
#include <engine/platform/DataFolder.h>

namespace engine::platform {
namespace {

Platform* current = nullptr;

}  // namespace

Platform::Platform(core::Engine& engine, PlatformOptions options)
    : engine_(engine),
      dataPath_(ResolveDataFolder(options.dataDir)),
      preferences_(dataPath_ + options.preferencesFile),
      http_(
          [queue = engine.mainThreadShared()](std::function<void()> work) { queue->Post(std::move(work)); }),
      urls_("xdg-open", !options.headless) {
    if (current != nullptr) {
        core::Log().error("A second platform was made; the newest one is used");
    }
    current = this;
    quitHook_ = engine.onQuit.Add([this] { preferences_.ReleaseSaves(); });
    core::Log().info("Data folder: {}", dataPath_);
}

Platform::~Platform() {
    // Only the address is compared, so engine_ is touched only while it is the current engine.
    if (core::Engine::TryCurrent() == &engine_) {
        engine_.onQuit.Remove(quitHook_);
    }
    preferences_.ReleaseSaves();
    // A newer platform keeps its place when an older one goes.
    if (current == this) {
        current = nullptr;
    }
}

Platform* Platform::Current() {
    return current;
}

void Platform::Quit() {
    engine_.Quit();
}

}  // namespace engine::platform

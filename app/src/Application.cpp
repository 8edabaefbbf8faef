#include <app/Application.h>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>

#include <exception>

namespace doorzone {

int RunApplication(const CommandLine& options) {
    if (!options.headless) {
        engine::core::Log().error("The window is not built yet; run with --headless");
        return 1;
    }
    try {
        engine::core::EngineConfig config;
        config.headless = options.headless;
        config.seed = options.seed;
        engine::core::Engine engine(config);
        engine.scenes().RegisterScene("SplashScene", [](engine::core::Scene&) {});
        if (!engine.Start("SplashScene")) {
            return 1;
        }
        engine.Run(options.frames, options.seconds);
        return 0;
    } catch (const std::exception& e) {
        engine::core::Log().critical("doorzone stopped: {}", e.what());
        return 1;
    }
}

}  // namespace doorzone

#include <app/Application.h>
#include <app/AutoPlayer.h>
#include <app/GameComposition.h>

#include "AtEndOfFrame.h"

#include <engine/audio/AudioDevice.h>
#include <engine/audio/AudioSystem.h>
#include <engine/audio/DeferredAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>
#include <engine/input/InputModule.h>
#include <engine/input/InputScript.h>
#include <engine/input/SdlEventPump.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/platform/Platform.h>
#include <engine/render/GlRenderer.h>
#include <engine/render/RenderError.h>
#include <engine/render/Renderer.h>
#include <engine/render/SceneRenderer.h>
#include <engine/render/Window.h>
#include <engine/tween/TweenManager.h>

#include <atomic>
#include <csignal>
#include <exception>
#include <memory>
#include <optional>

namespace doorzone {
namespace {

// The window, its renderer and the event pump: everything a headless run goes without.
struct Display {
    engine::render::Window window;
    engine::render::GlRenderer renderer;
    engine::input::SdlEventPump pump;

    Display(engine::core::Engine& engine, engine::input::InputModule& input)
        : window(engine::render::WindowOptions{}), renderer(window), pump(engine, input) {
        engine::render::Renderer::SetCurrent(&renderer);
        pump.AddListener([this](const SDL_Event& e) { window.HandleEvent(e); });
        const auto size = window.Size();
        input.state().SetScreenSize(size.x, size.y);
    }
    ~Display() { engine::render::Renderer::SetCurrent(nullptr); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
};

// Headless runs record what plays. A window's sound output opens after the first frame is drawn (or at the
// first sound, whichever comes first): probing the drivers would hold up the first picture.
std::unique_ptr<engine::audio::AudioDevice> OpenAudio(bool headless) {
    if (headless) {
        return engine::audio::OpenAudioDevice(true);
    }
    auto device = std::make_unique<engine::audio::DeferredAudioDevice>(
        [] { return engine::audio::OpenAudioDevice(false); });
    AtEndOfFrame(engine::core::Engine::Current(), [deferred = device.get()] { deferred->Open(); });
    return device;
}

// The OS asking the process to end (SIGTERM, Ctrl+C) ends the frame loop like closing the window, so
// everything is saved on the way out.
std::atomic<bool> gTerminationRequested{false};

extern "C" void RequestTermination(int) {
    gTerminationRequested.store(true);
}

class QuitOnTerminationRequest {
  public:
    explicit QuitOnTerminationRequest(engine::core::Engine& engine) : engine_(engine) {
        gTerminationRequested.store(false);
        previousTerm_ = std::signal(SIGTERM, &RequestTermination);
        previousInt_ = std::signal(SIGINT, &RequestTermination);
        hook_ = engine_.AddFrameHook(engine::core::FrameStage::Time, [this] {
            if (gTerminationRequested.load()) {
                engine::core::Log().info("Termination requested: saving and quitting");
                engine_.Quit();
            }
        });
    }
    ~QuitOnTerminationRequest() {
        engine_.RemoveFrameHook(hook_);
        std::signal(SIGTERM, previousTerm_);
        std::signal(SIGINT, previousInt_);
    }
    QuitOnTerminationRequest(const QuitOnTerminationRequest&) = delete;
    QuitOnTerminationRequest& operator=(const QuitOnTerminationRequest&) = delete;

  private:
    engine::core::Engine& engine_;
    engine::core::HookId hook_ = 0;
    void (*previousTerm_)(int) = SIG_DFL;
    void (*previousInt_)(int) = SIG_DFL;
};

}  // namespace

int RunApplication(const CommandLine& options) {
    auto& log = engine::core::Log();
    try {
        engine::core::EngineConfig config;
        config.headless = options.headless;
        config.seed = options.seed;
        engine::core::Engine engine(config);

        engine::platform::Platform platform(engine,
                                            {.dataDir = options.dataDir, .headless = options.headless});
        // Start-up's preference writes (first start, version, sound switches) wait for the first frame.
        platform.preferences().HoldSaves();
        AtEndOfFrame(engine, [&platform] { platform.preferences().ReleaseSaves(); });
        engine::audio::AudioSystem audio(engine, OpenAudio(options.headless));
        if (options.mute) {
            audio.SetMasterVolume(0.0f);
        }
        engine::physics::PhysicsWorld physics(engine);
        engine::tween::TweenManager tweens(engine);
        engine::input::InputModule input(engine);
        if (options.script) {
            try {
                input.SetScript(engine::input::InputScript::LoadFile(*options.script));
            } catch (const std::exception& e) {
                log.error("{}", e.what());
                return 2;
            }
        }

        std::unique_ptr<Display> display;
        if (!options.headless) {
            try {
                display = std::make_unique<Display>(engine, input);
                AtEndOfFrame(engine, [pump = &display->pump] { pump->StartGameControllers(); });
            } catch (const engine::render::RenderError& e) {
                log.critical("Cannot open the game window: {}", e.what());
                return 1;
            }
        }
        engine::render::SceneRenderer sceneRenderer(engine);
        if (options.screenshot) {
            if (options.headless) {
                log.error("--screenshot needs a window; it is ignored with --headless");
            } else {
                sceneRenderer.ScheduleScreenshot(*options.screenshot, options.screenshotAt);
            }
        }

        ComposeGame(engine);
        const bool started = options.scene ? engine.Start(*options.scene)
                                           : StartGame(engine, CompositionOptions{.level = options.level});
        if (!started) {
            return 1;
        }
        QuitOnTerminationRequest quitOnRequest(engine);
        std::unique_ptr<AutoPlayer> bot;
        if (options.autoplay) {
            bot = std::make_unique<AutoPlayer>(engine);
        }
        engine.Run(options.frames, options.seconds);
        if (bot) {
            log.info("[AutoPlayer] {}", bot->Summary());
        }
        engine.Shutdown();
        return 0;
    } catch (const std::exception& e) {
        log.critical("doorzone stopped: {}", e.what());
        return 1;
    }
}

}  // namespace doorzone

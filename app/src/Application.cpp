#include <app/Application.h>
#include <app/AutoPlayer.h>
#include <app/GameComposition.h>

#include "AtEndOfFrame.h"
#include "StartupThread.h"
#include "WindowPlacementKeeper.h"
#include "installers/HelpersInstaller.h"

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
#include <engine/render/VideoSystem.h>
#include <engine/render/Window.h>
#include <engine/tween/TweenManager.h>

#include <atomic>
#include <csignal>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace doorzone {
namespace {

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

// What a run is made of, in the order it is built; it goes in the reverse order. Windowed, the start-up
// thread builds all of it but the window and the event pump.
struct Runtime {
    std::optional<engine::render::VideoSystem> video;
    std::optional<engine::platform::Platform> platform;
    std::optional<engine::audio::AudioSystem> audio;
    std::optional<engine::physics::PhysicsWorld> physics;
    std::optional<engine::tween::TweenManager> tweens;
    std::optional<engine::input::InputModule> input;
    std::optional<engine::render::Window> window;
    std::unique_ptr<engine::render::GlRenderer> renderer;
    std::optional<engine::input::SdlEventPump> pump;
    std::optional<WindowPlacementKeeper> placement;
    std::optional<engine::render::SceneRenderer> sceneRenderer;
    std::optional<HelpersInstaller> helpers;
    std::optional<QuitOnTerminationRequest> quitOnRequest;
    std::unique_ptr<AutoPlayer> bot;
};

constexpr int kReady = -1;

// Windowed, the first frame's update runs on the start-up thread (every run has a frame 1).
bool FirstFrameAhead(const CommandLine& options) {
    return !options.headless;
}

// Headless runs record what plays. A window's sound output opens after the first frame is drawn (or at the
// first sound, whichever comes first): probing the drivers would hold up the first picture.
std::unique_ptr<engine::audio::AudioDevice> OpenAudio(bool headless, VideoStart* video) {
    if (headless) {
        return engine::audio::OpenAudioDevice(true);
    }
    auto device = std::make_unique<engine::audio::DeferredAudioDevice>([video] {
        if (video != nullptr) {
            video->Wait();
        }
        return engine::audio::OpenAudioDevice(false);
    });
    AtEndOfFrame(engine::core::Engine::Current(), [deferred = device.get()] { deferred->Open(); });
    return device;
}

// Everything but the window and the event pump; windowed (`video` given: this runs on the start-up thread
// while the main thread opens the window) up to the first frame's update. kReady, or the exit status.
int Compose(engine::core::Engine& engine, Runtime& run, const CommandLine& options, VideoStart* video) {
    auto& log = engine::core::Log();
    run.platform.emplace(
        engine, engine::platform::PlatformOptions{.dataDir = options.dataDir, .headless = options.headless});
    // Start-up's preference writes (first start, version, sound switches) wait for the first frame.
    run.platform->preferences().HoldSaves();
    AtEndOfFrame(engine, [&platform = *run.platform] { platform.preferences().ReleaseSaves(); });
    run.audio.emplace(engine, OpenAudio(options.headless, video));
    if (options.mute) {
        run.audio->SetMasterVolume(0.0f);
    }
    run.physics.emplace(engine);
    run.tweens.emplace(engine);
    run.input.emplace(engine);
    if (options.script) {
        try {
            run.input->SetScript(engine::input::InputScript::LoadFile(*options.script));
        } catch (const std::exception& e) {
            log.error("{}", e.what());
            return 2;
        }
    }
    if (!options.headless) {
        // Measures text with the real fonts for the window asked for; corrected, as a resize would be, if
        // the window comes out another size.
        const engine::render::WindowOptions planned;
        run.renderer = std::make_unique<engine::render::GlRenderer>(planned);
        // The game reads back no frame but its screenshots (which ask for theirs).
        run.renderer->SetReadBackEveryFrame(false);
        engine::render::Renderer::SetCurrent(run.renderer.get());
        run.input->state().SetScreenSize(planned.width, planned.height);
    }
    run.sceneRenderer.emplace(engine);
    run.helpers.emplace(engine, options.debugOverlay, run.renderer.get());
    if (options.screenshot) {
        if (options.headless) {
            log.error("--screenshot needs a window; it is ignored with --headless");
        } else {
            run.sceneRenderer->ScheduleScreenshot(*options.screenshot, options.screenshotAt);
        }
    }
    if (video != nullptr && video->WindowFailed()) {
        return 1;
    }

    ComposeGame(engine);
    const bool started = options.scene ? engine.Start(*options.scene)
                                       : StartGame(engine, CompositionOptions{.level = options.level});
    if (!started) {
        return 1;
    }
    run.quitOnRequest.emplace(engine);
    if (options.autoplay) {
        run.bot = std::make_unique<AutoPlayer>(engine);
    }
    // The first frame's update and its text touch neither SDL's video nor GL: they run here, and the main
    // thread draws the frame once its window is there.
    if (video != nullptr && !video->WindowFailed() && FirstFrameAhead(options)) {
        engine.StepUntil(engine::core::FrameStage::Render);
        run.renderer->PrepareText();
    }
    return kReady;
}

// The main thread's part of a windowed start: the window and its context, made while the start-up thread
// composes; then the renderer is attached and the events pumped. kReady, or the exit status.
int OpenWindowBesideComposition(engine::core::Engine& engine, Runtime& run, const CommandLine& options,
                                VideoStart& video) {
    const auto windowFailed = [](const std::string& reason) {
        engine::core::Log().critical("Cannot open the game window: {}", reason);
        return 1;
    };
    int status = kReady;
    std::optional<std::string> windowError;
    try {
        // Before the start-up thread exists: it sets an environment variable around SDL's video start.
        run.video.emplace();
    } catch (const engine::render::RenderError& e) {
        return windowFailed(e.what());
    }
    {
        StartupThread startup(video, [&] { status = Compose(engine, run, options, &video); });
        try {
            run.window.emplace(engine::render::WindowOptions{});
        } catch (const engine::render::RenderError& e) {
            windowError = e.what();
        }
        video.Report(!windowError);
        if (windowError) {
            return windowFailed(*windowError);
        }
        startup.Join();
    }
    if (status != kReady) {
        return status;
    }
    try {
        run.renderer->Attach(*run.window);
    } catch (const engine::render::RenderError& e) {
        return windowFailed(e.what());
    }
    run.pump.emplace(engine, *run.input);
    run.pump->AddListener([&window = *run.window](const SDL_Event& e) { window.HandleEvent(e); });
    run.placement.emplace(engine, *run.window, run.platform->preferences(), options.fullscreen);
    const auto size = run.window->Size();
    run.input->state().SetScreenSize(size.x, size.y);
    if (FirstFrameAhead(options)) {
        // What the window got while the first frame was composed (being mapped, the pointer entering it) is
        // that frame's input, as when the window came first: the pointer resting where it entered has not
        // moved by the second frame. The frame's own input was handled in its update.
        run.pump->Pump();
        run.input->state().BeginFrame();
    }
    AtEndOfFrame(engine, [&pump = *run.pump] { pump.StartGameControllers(); });
    return kReady;
}

}  // namespace

int RunApplication(const CommandLine& options) {
    auto& log = engine::core::Log();
    try {
        engine::core::EngineConfig config;
        // A script names frames: it must meet the same game state at them however fast the machine is.
        config.fixedStep = options.headless || options.script.has_value();
        config.seed = options.seed;
        engine::core::Engine engine(config);
        // Outlives the sound output, whose opener may wait on it.
        VideoStart video;
        Runtime run;
        const int status = options.headless ? Compose(engine, run, options, nullptr)
                                            : OpenWindowBesideComposition(engine, run, options, video);
        if (status != kReady) {
            return status;
        }
        engine.Run(options.frames, options.seconds);
        if (run.bot) {
            log.info("[AutoPlayer] {}", run.bot->Summary());
        }
        engine.Shutdown();
        return 0;
    } catch (const std::exception& e) {
        log.critical("doorzone stopped: {}", e.what());
        return 1;
    }
}

}  // namespace doorzone

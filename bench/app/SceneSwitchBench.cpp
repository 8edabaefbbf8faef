#include <app/GameComposition.h>

#include <content/scenes/GameScenes.h>

#include <screens/common/ISceneLoadingManager.h>
#include <screens/signals/GameSignals.h>

#include <engine/audio/AudioDevice.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>
#include <engine/di/ProjectContext.h>
#include <engine/di/SceneContext.h>
#include <engine/di/SignalBus.h>
#include <engine/input/InputModule.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/platform/Platform.h>
#include <engine/tween/TweenManager.h>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <test_support/TempFolder.h>

namespace doorzone {
namespace {

// The whole game headless, on a fresh data folder whose player has reached level 20, waiting in the menu.
class MenuAtLevel20 {
  public:
    MenuAtLevel20()
        : engine_(Config()),
          platform_(engine_, {.dataDir = DataAtLevel20(folder_), .headless = true}),
          audio_(engine_, engine::audio::OpenAudioDevice(true)),
          physics_(engine_),
          tweens_(engine_),
          input_(engine_) {
        ComposeGame(engine_);
        if (!StartGame(engine_, {})) {
            throw std::runtime_error("the splash scene does not start");
        }
        engine::di::ProjectContext::Instance()
            .Container()
            .Resolve<engine::di::SignalBus>()
            .Subscribe<SignalGameInit>([this] { ++switches_; });
        // Splash -> menu.
        FinishSwitch();
    }
    ~MenuAtLevel20() { engine_.Shutdown(); }
    MenuAtLevel20(const MenuAtLevel20&) = delete;
    MenuAtLevel20& operator=(const MenuAtLevel20&) = delete;

    ISceneLoadingManager& Scenes() {
        return engine::di::ProjectContext::Instance().Container().Resolve<ISceneLoadingManager>();
    }
    // Frames until `done`; throws when it takes longer than a switch ever should.
    int StepUntil(const std::function<bool()>& done) {
        int frames = 0;
        while (!done()) {
            if (++frames > 600) {
                throw std::runtime_error("the scene switch did not get there in 600 frames");
            }
            engine_.Step();
        }
        return frames;
    }
    void FinishSwitch() {
        const int before = switches_;
        StepUntil([&] { return switches_ > before; });
    }
    // A scene operation is queued or running: the chain is past its fade-in.
    bool Loading() { return engine_.scenes().busy(); }
    static bool Running(const char* context) {
        auto* found = engine::di::SceneContext::Find(context);
        return found != nullptr && found->IsRunning();
    }
    void Step() { engine_.Step(); }

  private:
    static engine::core::EngineConfig Config() {
        engine::core::EngineConfig config;
        config.fixedStep = true;
        config.seed = 1;
        return config;
    }
    // The data folder inside `folder`, with a player at level 20.
    static std::string DataAtLevel20(const test::TempFolder& folder) {
        const std::filesystem::path data = folder.path() / "data";
        std::filesystem::create_directories(data);
        std::ofstream(data / "commonPlayerData")
            << R"({"Level":20,"TotalMoney":0,"isEducationStarted":true})";
        return data.string();
    }

    test::TempFolder folder_;
    engine::core::Engine engine_;
    engine::platform::Platform platform_;
    engine::audio::AudioSystem audio_;
    engine::physics::PhysicsWorld physics_;
    engine::tween::TweenManager tweens_;
    engine::input::InputModule input_;
    int switches_ = 0;
};

// Menu -> level 20 through the real chain, from the frame after the black screen turned opaque (and the
// loading scene was asked for) through the first frame of the level (its systems run and spawn every object):
// the loading scene in, the menu out and its assets released, the level scene built and in, the loading scene
// out, the level's context run, the level generated and spawned. The 1 s fade-in, the 15 settling frames
// and the fade-out are fixed waits and are not timed.
void BM_MenuToGameLevel20(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    MenuAtLevel20 game;
    int timedFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Scenes().LoadScene(EScene::Game);
        game.StepUntil([&] { return game.Loading(); });
        state.ResumeTiming();
        timedFrames = game.StepUntil([] { return MenuAtLevel20::Running(content::kGameContext); });
        game.Step();
        state.PauseTiming();
        game.FinishSwitch();
        game.Scenes().LoadScene(EScene::MainMenu);
        game.FinishSwitch();
        state.ResumeTiming();
    }
    state.counters["frames"] = timedFrames + 1;
    spdlog::set_level(spdlog::level::info);
}
BENCHMARK(BM_MenuToGameLevel20)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
}  // namespace doorzone

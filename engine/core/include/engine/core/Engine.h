#pragma once

#include <engine/core/Callbacks.h>
#include <engine/core/MainThread.h>
#include <engine/core/Resources.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Templates.h>
#include <engine/core/Time.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine::core {

namespace detail {
class Lifecycle;
}

// The stages of one frame, in order. Core's own work in a stage runs before that stage's hooks, except at
// EndOfFrame where deferred destruction runs after them:
// Time (clock advanced) · Input · Physics · UiEvents · Update (pending Starts, then behaviour Updates) ·
// Tick · Routines (main-thread queue, then hooks, then scene operations) · Tweens · LateUpdate (behaviour
// LateUpdates) · Render · EndOfFrame (hooks, then deferred destruction).
enum class FrameStage {
    Time,
    Input,
    Physics,
    UiEvents,
    Update,
    Tick,
    Routines,
    Tweens,
    LateUpdate,
    Render,
    EndOfFrame
};
inline constexpr std::size_t kFrameStageCount = 11;
const char* ToString(FrameStage stage);

using HookId = std::uint64_t;

struct EngineConfig {
    // Every frame covers fixedDeltaTime (headless and scripted runs: the same input gives the same game state
    // at the same frame on any machine), or else the real time since the previous frame.
    bool fixedStep = true;
    double fixedDeltaTime = 1.0 / 60.0;
    // Cap of a real-time frame's time.
    double maxDeltaTime = 0.1;
    // Seed of the shared random generator; a random seed when unset.
    std::optional<std::uint32_t> seed;
    // Root of Resources; next to the executable when empty.
    std::filesystem::path dataRoot;
    // Real time in seconds (monotonic); steady_clock when unset. Tests inject their own.
    std::function<double()> realTime;
};

// The application object: time, scenes, templates, the main-thread queue and the frame loop. Exactly one
// engine may be alive at a time (Engine::Current()); creating and destroying engines leaves no state behind
// except the process-wide instance id counter.
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    // Runs onQuit (if not yet run), then destroys every scene's objects with OnDisable/OnDestroy. Scene
    // callbacks do not fire here (their owners may already be gone): dispose what must go first in onQuit.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; throws std::logic_error when none exists.
    static Engine& Current();
    static Engine* TryCurrent();

    // Loads `firstScene` at once, replacing the initial "Untitled" scene; false (logged) for an unknown name.
    [[nodiscard]] bool Start(const std::string& firstScene);
    // Runs one frame through every stage, or the rest of the frame StepUntil began. Ignored (logged) when
    // called from inside a frame.
    void Step();
    // Begins the next frame and runs its stages before `stage` (nothing when they already ran); Step runs
    // the rest. Between the two no stage is running: a hook added then for a later stage runs in this frame.
    void StepUntil(FrameStage stage);
    // Steps until Quit(), `maxFrames` frames or `maxSeconds` of unscaled game time; returns frames run. A
    // frame StepUntil began is finished first (and counts), even after Quit, unless `maxFrames` is 0.
    std::int64_t Run(std::optional<std::int64_t> maxFrames = std::nullopt,
                     std::optional<double> maxSeconds = std::nullopt);
    // In a browser the page drives the frames: Run hands them to it and never returns; when the run ends,
    // onQuit runs (Shutdown) and the page stops calling.
    // Ends Run after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Runs onQuit once; later calls do nothing. Called by the destructor.
    void Shutdown();

    // `fn` runs in every frame's `stage`, hooks ordered by `order`, then by adding. A hook added while its
    // stage runs first runs in the next frame; a removed one never runs again. A hook that throws is logged.
    HookId AddFrameHook(FrameStage stage, std::function<void()> fn, int order = 0);
    bool RemoveFrameHook(HookId id);

    // Before any object is destroyed at shutdown (flush preferences here).
    Callbacks<> onQuit{"Engine.onQuit"};

    const EngineConfig& config() const { return config_; }
    // The stage being run, when inFrame().
    FrameStage stage() const { return stage_; }
    bool inFrame() const { return inFrame_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    double realtimeSinceStartup() const;
    std::mt19937& random() { return random_; }
    // Draws for what is only seen (particles): apart from random(), so a change to an effect cannot shift
    // the draws gameplay makes. Seeded from the same seed.
    std::mt19937& effectsRandom() { return effectsRandom_; }
    SceneManager& scenes() { return *scenes_; }
    Templates& templates() { return *templates_; }
    Resources& resources() { return *resources_; }
    MainThread& mainThread() { return *mainThread_; }
    // For threads that may outlive the engine: posting to it after the engine is gone is harmless.
    std::shared_ptr<MainThread> mainThreadShared() { return mainThread_; }

    // Engine internals.
    detail::Lifecycle& lifecycle() { return *lifecycle_; }

  private:
    struct Hook {
        HookId id;
        int order;
        std::function<void()> fn;
        bool removed;
    };
    struct StageHooks {
        std::vector<Hook> hooks;
        std::vector<Hook> added;
        bool running = false;
        bool dirty = false;
    };

    void AdvanceClock();
    // Whether Run stops before another frame.
    bool RunEnds(std::int64_t frames, std::optional<std::int64_t> maxFrames,
                 std::optional<double> maxSeconds) const;
    void RunStages(std::size_t end);
    void RunHooks(FrameStage stage);
    void MergeAddedHooks(StageHooks& stage);

    EngineConfig config_;
    Clock clock_;
    std::mt19937 random_;
    std::mt19937 effectsRandom_;
    double startRealTime_ = 0.0;
    double lastRealTime_ = 0.0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
    FrameStage stage_ = FrameStage::Time;
    // The first stage of the frame not yet run (0 between whole frames).
    std::size_t nextStage_ = 0;
    HookId nextHookId_ = 1;
    std::array<StageHooks, kFrameStageCount> hooks_;
    std::shared_ptr<MainThread> mainThread_;
    std::unique_ptr<detail::Lifecycle> lifecycle_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace engine::core

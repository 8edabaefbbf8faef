/*
 * Owns the one live engine of the process and runs its frames. The constructor claims a global
 * slot and builds the subsystems; the destructor takes them down in a fixed order. A frame walks
 * the stages in turn, advancing the clock, calling into the lifecycle, the main-thread queue and
 * the scene operations at their stages, and running the hooks registered for each. `nextStage_`
 * remembers where a partial frame stopped, so StepUntil() and a later Step() share one frame.
 */
#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>
#include <engine/core/Resources.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Templates.h>

#include "Lifecycle.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <stdexcept>

namespace engine::core {
namespace {

std::atomic<Engine*> gCurrent{nullptr};

// Slack for comparing accumulated frame times against a run's time bound.
constexpr double kTimeBoundSlack = 1e-6;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Logs whatever escapes `fn` and carries on. Within a frame this also keeps RunStages() going to
// its end: an exception passing through it would leave `inFrame_` set, and every later step would
// be refused.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log().error("[Engine] {} failed: {}", what, e.what());
    } catch (...) {
        Log().error("[Engine] {} failed with an unknown exception", what);
    }
}

// A configured seed makes the random sequence repeatable; without one each engine draws its own
// from std::random_device.
std::uint32_t InitialSeed(const EngineConfig& config) {
    if (config.seed) {
        return *config.seed;
    }
    std::random_device device;
    return device();
}

// A stream of its own from the shared generator's seed, taken from a copy so the shared one draws on
// untouched.
std::mt19937 EffectsGenerator(std::mt19937 shared) {
    std::seed_seq seed{static_cast<std::uint32_t>(shared()), std::uint32_t{0xeffec7u}};
    return std::mt19937(seed);
}

}  // namespace

const char* ToString(FrameStage stage) {
    switch (stage) {
        case FrameStage::Time:
            return "Time";
        case FrameStage::Input:
            return "Input";
        case FrameStage::Physics:
            return "Physics";
        case FrameStage::UiEvents:
            return "UiEvents";
        case FrameStage::Update:
            return "Update";
        case FrameStage::Tick:
            return "Tick";
        case FrameStage::Routines:
            return "Routines";
        case FrameStage::Tweens:
            return "Tweens";
        case FrameStage::LateUpdate:
            return "LateUpdate";
        case FrameStage::Render:
            return "Render";
        case FrameStage::EndOfFrame:
            return "EndOfFrame";
    }
    return "?";
}

// Members are initialised in declaration order, and each one here reads the one before it, so the
// class must keep declaring `config_`, `random_` and `effectsRandom_` in that order.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(InitialSeed(config_)), effectsRandom_(EffectsGenerator(random_)) {
    if (!config_.realTime) {
        config_.realTime = &SteadySeconds;
    }
    Engine* expected = nullptr;
    // Claims the slot only if it is empty. A constructor that throws here never runs ~Engine(), so
    // the engine already alive keeps its slot. Claiming before the subsystems exist lets Current()
    // work while they are being built.
    if (!gCurrent.compare_exchange_strong(expected, this)) {
        throw std::logic_error("[Engine] Another engine is alive; destroy it before creating a new one");
    }
    startRealTime_ = config_.realTime();
    lastRealTime_ = startRealTime_;
    mainThread_ = std::make_shared<MainThread>();
    lifecycle_ = std::make_unique<detail::Lifecycle>();
    resources_ = std::make_unique<Resources>(config_.dataRoot);
    templates_ = std::make_unique<Templates>();
    scenes_ = std::make_unique<SceneManager>(*this);
}

// Quit listeners run first, while every subsystem still exists. The scenes go before the
// lifecycle, which has to flush the objects they give up, and the hooks are dropped before it too.
// The slot is cleared last, so code run by the steps above can still call Current(); members left
// to the implicit destruction find no current engine.
Engine::~Engine() {
    Shutdown();
    Guarded("Teardown", [this] {
        scenes_->UnloadEverything();
        lifecycle_->FlushDestroyed();
    });
    scenes_.reset();
    templates_.reset();
    for (auto& stage : hooks_) {
        stage.hooks.clear();
        stage.added.clear();
    }
    lifecycle_.reset();
    gCurrent.store(nullptr);
}

Engine& Engine::Current() {
    Engine* engine = gCurrent.load();
    if (engine == nullptr) {
        throw std::logic_error("[Engine] No engine is alive");
    }
    return *engine;
}

Engine* Engine::TryCurrent() {
    return gCurrent.load();
}

bool Engine::Start(const std::string& firstScene) {
    if (!scenes_->HasScene(firstScene)) {
        Log().error("[Engine] Cannot start: no scene named '{}' is registered", firstScene);
        return false;
    }
    scenes_->LoadScene(firstScene, LoadMode::Single);
    // Restarts the frame timing, so the time spent building the first scene does not count into
    // the first frame's step.
    lastRealTime_ = config_.realTime();
    return true;
}

void Engine::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Set before the listeners run, so a listener that calls Shutdown() returns at once, and the
    // destructor's call does nothing after an explicit one.
    shutDown_ = true;
    onQuit.Invoke();
}

double Engine::realtimeSinceStartup() const {
    return config_.realTime() - startRealTime_;
}

void Engine::AdvanceClock() {
    const double now = config_.realTime();
    double step = config_.fixedDeltaTime;
    if (!config_.fixedStep) {
        // A clock that runs backwards gives 0 and a long stall gives the maximum. With a maximum
        // of 0.1 and a time scale of 2, a 0.5 s gap becomes an unscaled step of 0.1 and a game
        // step of 0.2.
        step = std::clamp(now - lastRealTime_, 0.0, config_.maxDeltaTime);
    }
    lastRealTime_ = now;
    clock_.unscaledDeltaTime = step;
    clock_.deltaTime = step * clock_.timeScale;
    clock_.unscaledTime += step;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;
}

void Engine::Step() {
    RunStages(kFrameStageCount);
}

void Engine::StepUntil(FrameStage stage) {
    RunStages(static_cast<std::size_t>(stage));
}

void Engine::RunStages(std::size_t end) {
    // A hook or behaviour that steps the engine would re-enter the stage being run, so the nested
    // call is refused and changes nothing.
    if (inFrame_) {
        Log().error("[Engine] Step called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    for (std::size_t i = nextStage_; i < end; ++i) {
        stage_ = static_cast<FrameStage>(i);
        switch (stage_) {
            case FrameStage::Time:
                AdvanceClock();
                RunHooks(stage_);
                break;
            case FrameStage::Update:
                // Start runs ahead of Update in the same stage, and the stage's hooks follow both.
                // Each call has its own guard, so a failure in one does not cancel the next.
                Guarded("Start", [this] { lifecycle_->RunStarts(); });
                Guarded("Update", [this] { lifecycle_->RunUpdates(); });
                RunHooks(stage_);
                break;
            case FrameStage::Routines:
                Guarded("Main-thread queue", [this] { mainThread_->Drain(); });
                RunHooks(stage_);
                // Last in the stage, so work drained from the queue and the hooks run before a
                // scene is swapped.
                Guarded("Scene operations", [this] { scenes_->AdvanceOperations(); });
                break;
            case FrameStage::LateUpdate:
                Guarded("LateUpdate", [this] { lifecycle_->RunLateUpdates(); });
                RunHooks(stage_);
                break;
            case FrameStage::EndOfFrame:
                // Hooks come before the flush, so they can still reach objects whose destruction
                // is pending.
                RunHooks(stage_);
                Guarded("Deferred destruction", [this] { lifecycle_->FlushDestroyed(); });
                break;
            default:
                RunHooks(stage_);
                break;
        }
    }
    // With 11 stages, stopping before stage 4 stores 4, and a full step then runs 4 to 10 and
    // stores 11 % 11 = 0, the start of a new frame. Asking for a stage already passed runs
    // nothing, and the max keeps the position from moving back.
    nextStage_ = std::max(nextStage_, end) % kFrameStageCount;
    inFrame_ = false;
}

bool Engine::RunEnds(std::int64_t frames, std::optional<std::int64_t> maxFrames,
                     std::optional<double> maxSeconds) const {
    // Quit ends Run after the current frame, so a begun frame is finished.
    if (quitRequested_ && nextStage_ == 0) {
        return true;
    }
    if (maxFrames && frames >= *maxFrames) {
        return true;
    }
    // Checked only between frames, so a begun frame is finished first. The slack stops rounding
    // from adding a frame when the summed steps end just under the bound.
    return maxSeconds && nextStage_ == 0 && clock_.unscaledTime >= *maxSeconds - kTimeBoundSlack;
}

HookId Engine::AddFrameHook(FrameStage stage, std::function<void()> fn, int order) {
    const HookId id = nextHookId_++;
    // Waits in `added` until the stage next runs its hooks: one added from a hook of the same
    // stage first runs in the next frame, one for a later stage still runs in this frame.
    hooks_[static_cast<std::size_t>(stage)].added.push_back(Hook{id, order, std::move(fn), false});
    return id;
}

bool Engine::RemoveFrameHook(HookId id) {
    for (auto& stage : hooks_) {
        for (auto* list : {&stage.hooks, &stage.added}) {
            for (auto& hook : *list) {
                if (hook.id == id && !hook.removed) {
                    hook.removed = true;
                    stage.dirty = true;
                    // While the stage runs, the entry is only marked: erasing it would shift the
                    // vector under the loop and could destroy the function being called.
                    // RunHooks() erases marked entries when its loop ends.
                    if (!stage.running) {
                        std::erase_if(stage.hooks, [](const Hook& h) { return h.removed; });
                        std::erase_if(stage.added, [](const Hook& h) { return h.removed; });
                        stage.dirty = false;
                    }
                    return true;
                }
            }
        }
    }
    return false;
}

void Engine::MergeAddedHooks(StageHooks& stage) {
    if (stage.added.empty()) {
        return;
    }
    for (auto& hook : stage.added) {
        stage.hooks.push_back(std::move(hook));
    }
    stage.added.clear();
    // Lower orders run first and ids, which only grow, break ties by registration. Orders 0, -1, 0
    // for ids 1, 2, 3 run as 2, 1, 3.
    std::stable_sort(stage.hooks.begin(), stage.hooks.end(), [](const Hook& a, const Hook& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
}

void Engine::RunHooks(FrameStage which) {
    StageHooks& stage = hooks_[static_cast<std::size_t>(which)];
    MergeAddedHooks(stage);
    if (stage.hooks.empty()) {
        return;
    }
    stage.running = true;
    // Hooks added meanwhile wait in `added`, so this vector does not move under us.
    for (std::size_t i = 0; i < stage.hooks.size(); ++i) {
        Hook& hook = stage.hooks[i];
        if (hook.removed) {
            continue;
        }
        try {
            hook.fn();
        } catch (const std::exception& e) {
            Log().error("[Engine] Frame hook in stage {} failed: {}", ToString(which), e.what());
        } catch (...) {
            Log().error("[Engine] Frame hook in stage {} failed with an unknown exception", ToString(which));
        }
    }
    stage.running = false;
    if (stage.dirty) {
        std::erase_if(stage.hooks, [](const Hook& h) { return h.removed; });
        std::erase_if(stage.added, [](const Hook& h) { return h.removed; });
        stage.dirty = false;
    }
}

}  // namespace engine::core

#include <content/level/GameplayTuning.h>
#include <content/level/LevelContent.h>
#include <ecs/Components.h>
#include <ecs/EcsExtensions.h>
#include <ecs/UidGenerator.h>
#include <ecs/game/systems/EcsInstaller.h>
#include <persistence/CommonPlayerDataService.h>
#include <persistence/DaoEmpty.h>
#include <persistence/GameStateService.h>
#include <persistence/PlayerSettingsService.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/di/DiContainer.h>
#include <engine/di/SceneContext.h>
#include <engine/ecs/World.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/tween/TweenManager.h>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RideServices.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

using namespace doorzone;

// The game scene of one level on a headless engine with the full schedule; the ride is started.
class Ride {
  public:
    Ride(std::int32_t level, std::uint32_t seed) : _engine(Config(seed)) {
        UidGenerator::Clear();
        GameplayTuning::Apply();
        _settings.Initialize();
        _playerData.GetData().Level = level;
        _gameState.Initialize();
        content::RegisterLevelTemplates(_engine.templates());
        _engine.scenes().RegisterScene("Game", [this](engine::core::Scene& scene) {
            const content::GameSceneObjects objects = content::BuildGameSceneObjects(scene);
            auto& contextObject = engine::core::GameObject::Create("[GAME CONTEXT]");
            auto& installer = contextObject.AddComponent<EcsInstaller>();
            installer._getPointFromScene = objects.points;
            installer._playerConfigSettings = objects.settings;
            _context = &contextObject.AddComponent<engine::di::SceneContext>();
            _context->SetAutoRun(false);
            _context->AddInstaller([this](engine::di::DiContainer& c) {
                test::InstallRideServices(c, _playerData, _gameState, _settings);
            });
            _context->AddInstaller(installer);
        });
        if (!_engine.Start("Game")) {
            throw std::runtime_error("the game scene did not start");
        }
        _context->Run();
        _world = &_context->Container().Resolve<engine::ecs::World>();
        _engine.Step();  // spawns the level
        EcsExtensions::SetStage(*_world, EGameStage::Play);
        _engine.Step();
        _player = EcsExtensions::GetEntity<PlayerComponent>(*_world);
    }

    // One frame of riding, pressing every sixth frame as a player tapping steadily does. Out of line so that
    // profiles tell riding frames from the set-up frames of the constructor.
    [[gnu::noinline]] void Frame() {
        if (_frames++ % 6 == 0) {
            _world->GetOrAdd<PointerDownComponent>(_world->NewEntity());
        }
        _engine.Step();
    }
    // Crashed or finished: the ride is over.
    bool Ended() const { return _world->Has<StopComponent>(_player); }
    int frames() const { return _frames; }
    // Scene objects alive, inactive ones included.
    static std::size_t ObjectCount() {
        std::size_t count = 0;
        engine::core::detail::VisitObjects(true, [&count](engine::core::GameObject&) {
            ++count;
            return true;
        });
        return count;
    }

  private:
    static engine::core::EngineConfig Config(std::uint32_t seed) {
        engine::core::EngineConfig config;
        config.fixedStep = true;
        config.seed = seed;
        return config;
    }

    DaoEmpty<PlayerSettings> _settingsStore;
    PlayerSettingsService _settings{_settingsStore};
    DaoEmpty<CommonPlayerData> _playerStore;
    CommonPlayerDataService _playerData{_playerStore};
    DaoEmpty<GameState> _stateStore;
    GameStateService _gameState{_stateStore};
    engine::core::Engine _engine;
    engine::physics::PhysicsWorld _physics{_engine};
    engine::tween::TweenManager _tweens{_engine};
    engine::di::SceneContext* _context = nullptr;
    engine::ecs::World* _world = nullptr;
    engine::ecs::Entity _player;
    int _frames = 0;
};

// One headless frame of a level while riding: every system, the physics step and the tweens. A ride that
// crashes (or ends after 10 s) is replaced by a fresh one outside the timing, so only riding frames count.
// Reports the worst frame and the heap allocations: per frame and how many frames allocated, over every
// frame and over the steady ones. The frame that ends a ride (the crash: the ragdoll's colliders; the finish)
// is an event; every other frame of a ride is steady, its first frame, scooters turning at crossings,
// springboards and pick-ups taken included.
void BM_RidingFrame(benchmark::State& state) {
    constexpr int kRideFrames = 600;
    const auto level = static_cast<std::int32_t>(state.range(0));
    std::uint32_t seed = 7;
    auto ride = std::make_unique<Ride>(level, seed);
    double worst = 0.0;
    std::int64_t rides = 1;
    std::uint64_t allocations = 0;
    std::int64_t allocatingFrames = 0;
    std::uint64_t steadyAllocations = 0;
    std::int64_t steadyAllocatingFrames = 0;
    std::int64_t steadyFrames = 0;
    for (auto _ : state) {
        if (ride->Ended() || ride->frames() >= kRideFrames) {
            state.PauseTiming();
            ride.reset();
            ride = std::make_unique<Ride>(level, ++seed);
            ++rides;
            state.ResumeTiming();
        }
        const std::uint64_t allocatedBefore = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        ride->Frame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const std::uint64_t allocated = bench::AllocationCount() - allocatedBefore;
        allocations += allocated;
        allocatingFrames += allocated > 0 ? 1 : 0;
        if (!ride->Ended()) {
            ++steadyFrames;
            steadyAllocations += allocated;
            steadyAllocatingFrames += allocated > 0 ? 1 : 0;
        }
        worst = std::max(worst, took.count());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["worst_us"] = worst * 1e6;
    state.counters["rides"] = static_cast<double>(rides);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["steady_allocs_per_frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steady_allocating_frames"] = static_cast<double>(steadyAllocatingFrames);
}
BENCHMARK(BM_RidingFrame)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// Tearing down a spawned level (every scene object, the world, the physics and tween layers), as a scene
// switch or the next level does. `ns_per_object` stays flat from level 20 to 100 when teardown is linear.
void BM_LevelTeardown(benchmark::State& state) {
    const auto level = static_cast<std::int32_t>(state.range(0));
    std::uint32_t seed = 7;
    std::size_t objects = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto ride = std::make_unique<Ride>(level, seed++);
        objects = Ride::ObjectCount();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        ride.reset();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["ns_per_object"] =
        seconds * 1e9 / static_cast<double>(state.iterations()) / static_cast<double>(objects);
}
BENCHMARK(BM_LevelTeardown)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

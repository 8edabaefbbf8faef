// Costs of the level snapshot's store for a level of 2,000 entities: the main thread's share of Save, the
// worker's share (serialize, encode, write with fsync), and Load.
#include <persistence/DefaultSeparateThreadExecutor.h>
#include <persistence/GameState.h>
#include <persistence/JsonSerializer.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <engine/core/Engine.h>
#include <engine/rx/FrameScheduler.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <time.h>

#include <test_support/TempFolder.h>

namespace doorzone {
namespace {

constexpr int kEntities = 2000;

GameState Level() {
    static const char* kPrefabs[] = {"Car", "Chunk", "Springboard", "Scooter", "Ramp"};
    GameState state;
    for (int i = 0; i < kEntities; ++i) {
        SaveState& s = state.SaveState.emplace_back();
        s.Prefab = kPrefabs[i % 5];
        s.Uid = RimoUtils::Uid(i);
        s.Position =
            glm::vec3(static_cast<float>(i % 2 == 0 ? 1.5 : -1.5), 0.0f, static_cast<float>(i) * 3.25f);
        s.Rotation = glm::quat(0.70710677f, 0.0f, 0.70710677f, 0.0f);
        if (i == 0) {
            s.Timer = Timer(1, 30, 0);
        }
    }
    return state;
}

// One fresh folder for the run, removed at its end.
std::string Folder() {
    static const doorzone::test::TempFolder folder;
    return folder.str();
}

// Executors that never run their jobs: the worker-side benchmarks do the work through Flush instead.
template <class T = void>
struct IdleExecutor final : ISeparateThreadExecutor<T> {
    void Execute(std::function<T()>, std::function<void(T)>) override {}
};
template <>
struct IdleExecutor<void> final : ISeparateThreadExecutor<void> {
    void Execute(std::function<void()>, std::function<void()>) override {}
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Manual time is the main thread's own CPU time inside Save (thread creation included), so that other
// processes on a busy machine do not count; the wall time is reported as a counter.
void BM_SaveMainThread(benchmark::State& state) {
    engine::core::Engine engine(engine::core::EngineConfig{});
    engine::rx::FrameScheduler::Initialize();
    DefaultSeparateThreadExecutor<std::string> strings;
    DefaultSeparateThreadExecutor<DataPoolPtr> bytes;
    DefaultSeparateThreadExecutor<> files;
    ThreadedLocalStorageDao<GameState> dao(strings, bytes, files, "gameState", Folder());
    const GameState level = Level();
    double wall = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        dao.Save(level);
        const double cpuEnd = ThreadCpuSeconds();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(cpuEnd - cpuStart);
        // Let the pipeline finish outside the measured time, so saves do not pile up.
        do {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        } while (dao.saveInProgress() || dao.freePoolCount() != dao.poolCount() ||
                 !WaitForBackgroundJobs({}));
    }
    state.counters["wall_us"] = benchmark::Counter(wall * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SaveMainThread)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

// The same call with executors that drop their jobs: the copy of the record and the bookkeeping alone.
void BM_SaveMainThreadWithoutThreads(benchmark::State& state) {
    IdleExecutor<std::string> strings;
    IdleExecutor<DataPoolPtr> bytes;
    IdleExecutor<> files;
    ThreadedLocalStorageDao<GameState> dao(strings, bytes, files, "gameState", Folder());
    const GameState level = Level();
    for (auto _ : state) {
        dao.Save(level);
    }
}
BENCHMARK(BM_SaveMainThreadWithoutThreads)->Unit(benchmark::kMicrosecond);

void BM_WorkerSerialize(benchmark::State& state) {
    const GameState level = Level();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = JsonSerializer<>::Serialize(level);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WorkerSerialize)->Unit(benchmark::kMicrosecond);

// Serialize, encode and the whole file protocol (write and fsync ".new", rename, fsync the folder), as the
// workers do it, run on this thread through Flush.
void BM_WorkerSerializeEncodeWrite(benchmark::State& state) {
    IdleExecutor<std::string> strings;
    IdleExecutor<DataPoolPtr> bytes;
    IdleExecutor<> files;
    ThreadedLocalStorageDao<GameState> dao(strings, bytes, files, "gameState", Folder());
    const GameState level = Level();
    for (auto _ : state) {
        state.PauseTiming();
        dao.Save(level);
        state.ResumeTiming();
        if (!dao.Flush(std::chrono::seconds(10))) {
            state.SkipWithError("write failed");
        }
    }
}
BENCHMARK(BM_WorkerSerializeEncodeWrite)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    IdleExecutor<std::string> strings;
    IdleExecutor<DataPoolPtr> bytes;
    IdleExecutor<> files;
    ThreadedLocalStorageDao<GameState> dao(strings, bytes, files, "gameState", Folder());
    dao.Save(Level());
    dao.Flush(std::chrono::seconds(10));
    for (auto _ : state) {
        std::optional<GameState> loaded = dao.Load();
        if (!loaded || loaded->SaveState.size() != kEntities) {
            state.SkipWithError("load failed");
        }
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace doorzone

#pragma once

#include <persistence/ISeparateThreadExecutor.h>

#include <engine/core/Engine.h>
#include <engine/rx/FrameScheduler.h>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace doorzone::testing {

// A fresh folder under the system's temporary directory, removed afterwards.
class TempFolder {
  public:
    explicit TempFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::random_device seed;
        path_ = base / ("doorzone-persist-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds every job until the test runs it, on the test's own thread: the store's main-thread rules can then
// be driven step by step.
template <class T = void>
class ManualExecutor final : public ISeparateThreadExecutor<T> {
  public:
    struct Job {
        std::function<T()> func;
        std::function<void(T)> then;
    };
    void Execute(std::function<T()> func, std::function<void(T)> then) override {
        jobs.push_back({std::move(func), std::move(then)});
    }
    // Runs the job at index (in submission order) and then its continuation.
    void Complete(std::size_t index = 0) {
        Job job = std::move(jobs.at(index));
        jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(index));
        job.then(job.func());
    }
    std::deque<Job> jobs;
};

template <>
class ManualExecutor<void> final : public ISeparateThreadExecutor<void> {
  public:
    struct Job {
        std::function<void()> func;
        std::function<void()> then;
    };
    void Execute(std::function<void()> func, std::function<void()> then) override {
        jobs.push_back({std::move(func), std::move(then)});
    }
    void Complete(std::size_t index = 0) {
        Job job = std::move(jobs.at(index));
        jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(index));
        job.func();
        job.then();
    }
    std::deque<Job> jobs;
};

// A headless engine with the main frame scheduler attached.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : engine_(std::make_unique<engine::core::Engine>(engine::core::EngineConfig{})) {
        engine::rx::FrameScheduler::Initialize();
    }
    // Steps frames until done() holds (a short sleep between frames lets worker threads run); false after
    // about ten seconds.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 10000; ++i) {
            if (done()) {
                return true;
            }
            engine_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    engine::core::Engine& engine() { return *engine_; }

    std::unique_ptr<engine::core::Engine> engine_;
};

}  // namespace doorzone::testing

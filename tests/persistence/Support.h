#pragma once

#include <persistence/ISeparateThreadExecutor.h>

#include <engine/core/Engine.h>
#include <engine/platform/FileCalls.h>
#include <engine/rx/FrameScheduler.h>

#include <gtest/gtest.h>

#include <test_support/HeadlessEngine.h>
#include <test_support/TempFolder.h>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace doorzone::testing {

using test::TempFolder;

using test::ReadFile;
using test::WriteFile;

// The file layer's calls while it is alive, as "open <path>", "write <path>", "fsync <path>",
// "rename <from> <to>", "unlink <path>" (a folder's fsync names the folder). `fail` may make a call fail:
// it gets the call's text and returns the errno to fail with, or 0.
class RecordedFileCalls final : public engine::platform::FileCalls {
  public:
    RecordedFileCalls() : previous_(Install(this)) {}
    ~RecordedFileCalls() override { Install(previous_); }
    RecordedFileCalls(const RecordedFileCalls&) = delete;
    RecordedFileCalls& operator=(const RecordedFileCalls&) = delete;

    int Open(const std::string& path, int flags, mode_t mode) override {
        if (Failed("open " + path)) {
            return -1;
        }
        const int fd = FileCalls::Open(path, flags, mode);
        std::lock_guard lock(mutex_);
        if (fd >= 0) {
            paths_[fd] = path;
        }
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Failed("write " + PathOf(fd)) ? -1 : FileCalls::Write(fd, data, size);
    }
    int Fsync(int fd) override { return Failed("fsync " + PathOf(fd)) ? -1 : FileCalls::Fsync(fd); }
    int Rename(const std::string& from, const std::string& to) override {
        return Failed("rename " + from + " " + to) ? -1 : FileCalls::Rename(from, to);
    }
    int Unlink(const std::string& path) override {
        return Failed("unlink " + path) ? -1 : FileCalls::Unlink(path);
    }

    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::function<int(const std::string&)> fail;

  private:
    bool Failed(std::string call) {
        const int error = fail ? fail(call) : 0;
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
        errno = error;
        return error != 0;
    }
    std::string PathOf(int fd) const {
        std::lock_guard lock(mutex_);
        const auto it = paths_.find(fd);
        return it == paths_.end() ? "?" : it->second;
    }

    FileCalls* previous_;
    mutable std::mutex mutex_;
    std::map<int, std::string> paths_;
    std::vector<std::string> calls_;
};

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
    bool StepUntil(const std::function<bool()>& done) { return test::StepUntil(*engine_, done); }
    engine::core::Engine& engine() { return *engine_; }

    std::unique_ptr<engine::core::Engine> engine_;
};

}  // namespace doorzone::testing

// A child process saves snapshot after snapshot and a new progress record every frame and is killed with
// SIGKILL at random moments. After every kill each store must load a complete record: the last one whose
// write the child saw finish, or the one whose write was under way. DOORZONE_CRASH_KILLS sets the number of
// kills (scripts/crash-soak runs thousands).
#include "SoakRecord.h"
#include "Support.h"

#include <persistence/LocalStorageDao.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace doorzone {
namespace {

constexpr int kEntities = 200;
// Each run of the child numbers its records from its own base, so records of different runs differ.
constexpr std::int32_t kSequencesPerRun = 100000;

struct Child {
    pid_t pid = -1;
    int output = -1;
    std::string pending;
    std::vector<std::int32_t> written;
    std::vector<std::int32_t> progress;

    // Reads what the child reported so far; waits up to timeoutMs for more. False at end of output.
    bool Read(int timeoutMs) {
        pollfd fd{output, POLLIN, 0};
        if (::poll(&fd, 1, timeoutMs) <= 0) {
            return true;
        }
        char buffer[4096];
        const ssize_t n = ::read(output, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.starts_with("W ")) {
                written.push_back(std::stoi(line.substr(2)));
            } else if (line.starts_with("P ")) {
                progress.push_back(std::stoi(line.substr(2)));
            }
        }
        return true;
    }
};

Child Spawn(const std::string& folder, std::int32_t base) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string entities = std::to_string(kEntities);
    const std::string start = std::to_string(base);
    std::string program = DOORZONE_SOAK_CHILD;
    char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), const_cast<char*>(entities.c_str()),
                    const_cast<char*>(start.c_str()), nullptr};
    Child child;
    EXPECT_EQ(posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    child.output = pipeFds[0];
    return child;
}

TEST(CrashDuringSaves, EveryKillLeavesACompleteRecentRecord) {
    int kills = 30;
    if (const char* env = std::getenv("DOORZONE_CRASH_KILLS")) {
        kills = std::max(1, std::atoi(env));
    }
    ASSERT_LT(static_cast<std::int64_t>(kills) * kSequencesPerRun, std::numeric_limits<std::int32_t>::max());
    // A kill is not a power cut: memory-backed files (fast to sync) show the same protocol.
    const bool shm = std::filesystem::is_directory("/dev/shm");
    testing::TempFolder folder(shm ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path());
    testing::ManualExecutor<std::string> s;
    testing::ManualExecutor<DataPoolPtr> b;
    testing::ManualExecutor<> f;
    ThreadedLocalStorageDao<GameState> reader(s, b, f, "gameState", folder.str());
    LocalStorageDao<CommonPlayerData> progressReader("commonPlayerData", folder.str() + "/");
    std::mt19937 random(12345);
    std::int32_t lastWritten = -1;
    std::int32_t lastProgress = -1;

    for (int run = 1; run <= kills; ++run) {
        const std::int32_t base = run * kSequencesPerRun;
        Child child = Spawn(folder.str(), base);
        ASSERT_GT(child.pid, 0);
        // Let 0 to 3 writes finish, then kill at a random moment within the next few milliseconds.
        const std::size_t wanted = std::uniform_int_distribution<std::size_t>(0, 3)(random);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (child.written.size() < wanted && std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(child.Read(50)) << "the child ended early";
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        while (child.Read(1000)) {
        }
        ::close(child.output);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;

        for (const std::int32_t w : child.written) {
            ASSERT_NE(w, -1) << "the child read back an incomplete record in run " << run;
        }
        if (!child.written.empty()) {
            lastWritten = child.written.back();
        }

        // The synchronous store writes in sequence order: the last reported record, or the next one.
        if (!child.progress.empty()) {
            lastProgress = child.progress.back();
        }
        const std::optional<CommonPlayerData> progress = progressReader.Load();
        if (lastProgress >= 0 || progress) {
            ASSERT_TRUE(progress.has_value()) << "run " << run << ": no progress after " << lastProgress;
            const std::int32_t step = soak::SequenceOf(*progress);
            ASSERT_NE(step, -1) << "run " << run << ": the progress record is not complete";
            const bool next = step == (lastProgress >= base ? lastProgress + 1 : base);
            ASSERT_TRUE(step == lastProgress || next)
                << "run " << run << ": progress " << step << ", last reported " << lastProgress;
            lastProgress = step;
        }

        const std::optional<GameState> loaded = reader.Load();
        if (lastWritten < 0 && !loaded) {
            continue;  // killed before any write finished
        }
        ASSERT_TRUE(loaded.has_value()) << "run " << run << ": nothing loads after " << lastWritten;
        const std::int32_t sequence = soak::SequenceOf(*loaded, kEntities);
        ASSERT_NE(sequence, -1) << "run " << run << ": the loaded record is not complete";
        // The last finished write, or the one under way at the kill (newer, from this run).
        const bool inFlight =
            sequence > lastWritten && sequence >= base && sequence < base + kSequencesPerRun;
        ASSERT_TRUE(sequence == lastWritten || inFlight)
            << "run " << run << ": loaded " << sequence << ", last written " << lastWritten;
        lastWritten = sequence;
    }
}

}  // namespace
}  // namespace doorzone

#include "GameRun.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace doorzone::reliability {

std::vector<std::string> GameRun::ErrorLines() const {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        // The tag may stand anywhere in the line.
        if (line.find("[error]") != std::string::npos || line.find("[critical]") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

GameRun RunGame(const std::vector<std::string>& args, std::chrono::seconds timeout,
                const std::vector<std::string>& launcher) {
    char logTemplate[] = "/tmp/doorzone-run-XXXXXX";
    const int logFd = ::mkstemp(logTemplate);
    GameRun run;
    if (logFd < 0) {
        run.log = "cannot create the run's log file";
        return run;
    }
    std::vector<std::string> argvText = launcher;
    argvText.push_back(DOORZONE_EXECUTABLE);
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, logFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, logFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(logFd);
    if (spawned == 0) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        for (;;) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::ifstream in(logTemplate, std::ios::binary);
    run.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(logTemplate);
    if (spawned != 0) {
        run.log += "cannot start " + argvText.front();
    }
    return run;
}

}  // namespace doorzone::reliability

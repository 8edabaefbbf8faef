#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace doorzone::reliability {

// What one run of the game printed and how it ended.
struct GameRun {
    // The process's exit status; -1 when it was killed (timeout or a signal).
    int exitCode = -1;
    std::string log;

    // Lines of the log at error level or above.
    std::vector<std::string> ErrorLines() const;
};

// Runs the game executable with args, stdout and stderr into one log; kills it after timeout. launcher
// (a command and its arguments, as setpriv ... --) is put before the executable.
GameRun RunGame(const std::vector<std::string>& args, std::chrono::seconds timeout,
                const std::vector<std::string>& launcher = {});

}  // namespace doorzone::reliability

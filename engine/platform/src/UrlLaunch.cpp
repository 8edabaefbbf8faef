#include "UrlLaunch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include <engine/core/Log.h>

extern char** environ;

namespace engine::platform::detail {

bool LaunchUrl(const std::string& program, const std::string& url) {
    // The link is the program's one argument; no shell ever sees it.
    std::string name = program;
    std::vector<char*> argv = {name.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, name.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        core::Log().error("Cannot open '{}': starting {} failed: {}", url, program, std::strerror(rc));
        return false;
    }
    // Reap the opener so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine::platform::detail

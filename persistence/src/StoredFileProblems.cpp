/*
 * Keeps one process-wide list of file paths, each held once in the order first reported, until it
 * is cleared; one mutex guards every access.
 */
#include <persistence/StoredFileProblems.h>

#include <algorithm>
#include <mutex>

namespace doorzone {
namespace {

std::mutex mutex;
std::vector<std::string> reported;

}  // namespace

void StoredFileProblems::Report(const std::string& path) {
    std::lock_guard lock(mutex);
    if (std::find(reported.begin(), reported.end(), path) == reported.end()) {
        reported.push_back(path);
    }
}

std::vector<std::string> StoredFileProblems::Reported() {
    std::lock_guard lock(mutex);
    // Copied while the lock is held.
    return reported;
}

void StoredFileProblems::Clear() {
    std::lock_guard lock(mutex);
    reported.clear();
}

}  // namespace doorzone

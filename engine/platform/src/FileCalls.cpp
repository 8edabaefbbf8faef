/*
 * Passes file operations straight to the system, leaving results and errno untouched for the
 * caller to check. Callers reach them through Current(), which gives the installed object or, when
 * there is none, the built-in one.
 */
#include <engine/platform/FileCalls.h>

#include <atomic>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace engine::platform {
namespace {

FileCalls systemCalls;
std::atomic<FileCalls*> installed{nullptr};

}  // namespace

int FileCalls::Open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}

ssize_t FileCalls::Read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t FileCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}

int FileCalls::Close(int fd) {
    return ::close(fd);
}

int FileCalls::Fstat(int fd, struct stat& info) {
    return ::fstat(fd, &info);
}

int FileCalls::Lstat(const std::string& path, struct stat& info) {
    return ::lstat(path.c_str(), &info);
}

int FileCalls::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}

int FileCalls::Unlink(const std::string& path) {
    return ::unlink(path.c_str());
}

FileCalls& FileCalls::Current() {
    FileCalls* calls = installed.load(std::memory_order_acquire);
    return calls != nullptr ? *calls : systemCalls;
}

// Returns the previous pointer so the caller can put it back; null restores the built-in calls.
// Only the pointer is kept, so the object must outlive its use.
FileCalls* FileCalls::Install(FileCalls* calls) {
    return installed.exchange(calls, std::memory_order_acq_rel);
}

}  // namespace engine::platform

#pragma once

#include <cstddef>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace engine::platform {

// The system calls through which stored files are read and written (DurableFile). A test installs its own
// to record their order or to make one fail; the base class makes the real calls, with errno as they leave
// it.
class FileCalls {
  public:
    virtual ~FileCalls() = default;

    virtual int Open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Fstat(int fd, struct stat& info);
    virtual int Lstat(const std::string& path, struct stat& info);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);

    // The calls in use: the system's own unless a test installed others.
    static FileCalls& Current();
    // Makes `calls` (null: the system's) the calls in use and returns the previous ones. Install before any
    // store runs a write and keep the object alive until it is replaced: worker threads use it too.
    static FileCalls* Install(FileCalls* calls);
};

}  // namespace engine::platform

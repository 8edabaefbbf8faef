/*
 * Writes, reads, renames and deletes files through POSIX descriptors and std::filesystem. Text is
 * written to a temporary file, flushed, renamed over the target and followed by a directory sync,
 * so an interrupted write leaves the earlier file in place. The write and delete methods log a
 * failure and return false, while reading and renaming throw. KeepUnreadableCopy uses both sides
 * to set aside the bytes of a record that could not be read.
 */
#include <persistence/FileHandling.h>

#include <engine/core/Log.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace doorzone {

namespace fs = std::filesystem;

namespace {

// Takes the cause from errno, so callers that close a descriptor first must put the saved value
// back.
[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), what + " '" + path + "'");
}

// Writes size bytes to path (created or truncated), fsyncs and closes it; throws std::system_error.
void WriteDurably(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ThrowErrno("Cannot open", path);
    }
    std::size_t written = 0;
    while (written < size) {
        // write may accept fewer bytes than asked: if 4096 of 10000 go out, the next call starts
        // at 4096 and asks for 5904.
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            // close can overwrite errno, which would make the exception report the wrong cause.
            errno = error;
            ThrowErrno("Cannot write", path);
        }
        written += static_cast<std::size_t>(n);
    }
    // Forces the data to disk before the caller renames the file; otherwise the new name could
    // survive a power loss without its contents.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        ThrowErrno("Cannot flush", path);
    }
    // Some file systems report a delayed write error only on close.
    if (::close(fd) != 0) {
        ThrowErrno("Cannot close", path);
    }
}

}  // namespace

void FileHandling::CreateDirectoryIfDoesntExist(const std::string& fileName) {
    const fs::path directory = fs::path(fileName).parent_path();
    // A bare name such as "a.json" has an empty parent and needs no directory.
    if (!directory.empty() && !fs::exists(directory)) {
        fs::create_directories(directory);
    }
}

bool FileHandling::CreateDirectoryIfDoesntExistAndWriteAllText(const std::string& filename,
                                                               const std::string& contents) {
    // Kept beside the target, so both are in one directory and the rename can replace the target
    // in a single step.
    const std::string temp = filename + ".tmp";
    try {
        CreateDirectoryIfDoesntExist(filename);
        WriteDurably(temp, reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size());
        fs::rename(temp, filename);
        // The rename is a change to the directory, which needs its own flush to survive a power
        // loss.
        SyncDirectoryOf(filename);
        return true;
    } catch (const std::exception& e) {
        engine::core::Log().error("[FileHandling] Cannot write '{}': {}", filename, e.what());
        std::error_code ignored;
        // The error_code form keeps a failed cleanup from throwing out of this handler.
        fs::remove(temp, ignored);
        return false;
    }
}

bool FileHandling::CreateDirectoryIfDoesntExistAndWriteBytes(const std::string& filename,
                                                             const DataPool& dataPool) {
    try {
        CreateDirectoryIfDoesntExist(filename);
        WriteDurably(filename, dataPool.Buffer.get(), static_cast<std::size_t>(dataPool.Position));
        return true;
    } catch (const std::exception& e) {
        engine::core::Log().error("[FileHandling] Cannot write '{}': {}", filename, e.what());
        return false;
    }
}

void FileHandling::RenameIfExists(const std::string& filePath, const std::string& destinationPath) {
    if (!fs::exists(filePath)) {
        return;
    }
    // A POSIX rename replaces an existing file silently, so an occupied destination is refused
    // first.
    if (fs::exists(destinationPath)) {
        throw fs::filesystem_error("Destination exists", filePath, destinationPath,
                                   std::make_error_code(std::errc::file_exists));
    }
    fs::rename(filePath, destinationPath);
}

bool FileHandling::DeleteIfExists(const std::string& path) {
    try {
        // remove does not throw for a missing file, so an absent path also counts as success.
        fs::remove(path);
        return true;
    } catch (const std::exception& e) {
        engine::core::Log().error("[FileHandling] Cannot delete '{}': {}", path, e.what());
        return false;
    }
}

void FileHandling::SyncDirectoryOf(const std::string& path) {
    fs::path directory = fs::path(path).parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the file is already in place, so a failure here is not reported.
    if (fd >= 0) {
        static_cast<void>(::fsync(fd));
        ::close(fd);
    }
}

std::string FileHandling::ReadAllBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ThrowErrno("Cannot open", path);
    }
    std::string bytes;
    struct stat info {};
    // The size is only a hint for reserving memory; the loop below reads until end of file
    // whatever fstat says.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            errno = error;
            ThrowErrno("Cannot read", path);
        }
        if (n == 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Saves the bytes under the first usable name, path.corrupt, then path.corrupt.2 up to
// path.corrupt.999, and returns that name. The result is empty when there are no bytes or no copy
// could be kept.
std::string FileHandling::KeepUnreadableCopy(const std::string& owner, const std::string& path,
                                             const std::string& bytes, const std::string& reason) {
    std::string copy;
    if (!bytes.empty()) {
        std::error_code ec;
        for (int n = 1; n < 1000; ++n) {
            const std::string candidate = path + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
            if (!fs::exists(candidate, ec)) {
                copy = CreateDirectoryIfDoesntExistAndWriteAllText(candidate, bytes) ? candidate : "";
                break;
            }
            try {
                // An identical earlier copy is reused, so meeting the same bad file again does not
                // pile up duplicates.
                if (ReadAllBytes(candidate) == bytes) {
                    copy = candidate;
                    break;
                }
            } catch (const std::exception&) {
                // Not a readable copy: try the next name.
            }
        }
    }
    if (copy.empty()) {
        engine::core::Log().error(
            "[{}] '{}' does not hold a readable record ({}); starting from the empty record", owner, path,
            reason);
    } else {
        engine::core::Log().error(
            "[{}] '{}' does not hold a readable record ({}); starting from the empty record, the file is "
            "kept "
            "as '{}'",
            owner, path, reason, copy);
    }
    return copy;
}

}  // namespace doorzone

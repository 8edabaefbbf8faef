/*
 * Reads and writes whole files so that a crash or a failed write does not leave a half-written
 * file under the real name. Replace writes a temporary sibling through WriteNew, flushes it,
 * renames it over the target and then syncs the folder; that order is what makes the swap durable.
 * Every system call goes through FileCalls::Current(), and failures surface as FileError carrying
 * the errno value.
 */
#include <engine/platform/DurableFile.h>
#include <engine/platform/PersistentFiles.h>

#include <engine/platform/FileCalls.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

namespace engine::platform {
namespace {

[[noreturn]] void Fail(int error, const std::string& what, const std::string& path) {
    throw FileError(error, what + " '" + path + "': " + std::strerror(error));
}

// Closes fd, keeping errno of the failure being reported.
void CloseQuietly(FileCalls& calls, int fd) {
    const int error = errno;
    calls.Close(fd);
    errno = error;
}

}  // namespace

// The generic category is what lets IsAbsent compare the code with std::errc values.
FileError::FileError(int error, std::string text)
    : std::system_error(error, std::generic_category()), text_(std::move(text)) {}

// Lstat looks at the name itself, so a link whose target is gone still exists. Any failure, not
// just a missing name, gives false.
bool DurableFile::Exists(const std::string& path) {
    struct stat info {};
    return FileCalls::Current().Lstat(path, info) == 0;
}

bool DurableFile::IsLink(const std::string& path) {
    struct stat info {};
    return FileCalls::Current().Lstat(path, info) == 0 && S_ISLNK(info.st_mode);
}

// The second case arises when a parent in the path is a plain file, so nothing can exist below it.
bool DurableFile::IsAbsent(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

std::string DurableFile::Read(const std::string& path, std::size_t maxBytes) {
    FileCalls& calls = FileCalls::Current();
    // O_NONBLOCK: a fifo planted at the name must not block the open; it is refused below.
    const int fd = calls.Open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ELOOP) {
            throw FileError(ELOOP,
                            "'" + path + "' is a symbolic link; stored files are not read through links");
        }
        Fail(errno, "Cannot open", path);
    }
    // Examined through the open descriptor, so the checks apply to the very file that is read even
    // if the name is replaced meanwhile.
    struct stat info {};
    if (calls.Fstat(fd, info) != 0) {
        CloseQuietly(calls, fd);
        Fail(errno, "Cannot examine", path);
    }
    if (!S_ISREG(info.st_mode)) {
        calls.Close(fd);
        throw FileError(EINVAL, "'" + path + "' is not a regular file");
    }
    // The limit is inclusive: with maxBytes 100000, a file of 100000 bytes is read and one of
    // 100001 is refused before any memory is reserved.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        calls.Close(fd);
        throw FileError(EFBIG, "'" + path + "' holds " + std::to_string(info.st_size) +
                                   " bytes, more than a stored file may (" + std::to_string(maxBytes) + ")");
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        // A read may return less than a full chunk, so only 0 marks the end; an interrupted read
        // is simply repeated.
        const ssize_t n = calls.Read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            CloseQuietly(calls, fd);
            Fail(errno, "Cannot read", path);
        }
        if (n == 0) {
            break;
        }
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            calls.Close(fd);
            throw FileError(EFBIG,
                            "'" + path + "' grew beyond " + std::to_string(maxBytes) + " bytes while read");
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    calls.Close(fd);
    return bytes;
}

// Throws without removing what it has written so far; Replace does that cleaning up for its
// temporary file.
void DurableFile::WriteNew(const std::string& path, std::string_view bytes) {
    FileCalls& calls = FileCalls::Current();
    // Whatever has the name goes first; O_EXCL then refuses anything planted in between, O_NOFOLLOW a link.
    if (calls.Unlink(path) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) {
        Fail(errno, "Cannot remove the stale", path);
    }
    // A folder at the name survives the unlink above, and O_EXCL then makes this open fail.
    const int fd = calls.Open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail(errno, "Cannot create", path);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take only part of the data, so each pass continues after the bytes already
        // accepted.
        const ssize_t n = calls.Write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            CloseQuietly(calls, fd);
            Fail(errno, "Cannot write", path);
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the caller can rename it; otherwise a crash could leave the new name pointing
    // at missing contents.
    if (calls.Fsync(fd) != 0) {
        CloseQuietly(calls, fd);
        Fail(errno, "Cannot flush", path);
    }
    if (calls.Close(fd) != 0) {
        Fail(errno, "Cannot close", path);
    }
}

void DurableFile::Replace(const std::string& path, std::string_view bytes) {
    // The temporary file shares the target's folder, since a rename is atomic only within one file
    // system.
    const std::string temp = path + ".tmp";
    try {
        WriteNew(temp, bytes);
        Rename(temp, path);
    } catch (const FileError&) {
        // Unlink may overwrite errno, so the value is put back before the error travels on.
        const int error = errno;
        FileCalls::Current().Unlink(temp);
        errno = error;
        throw;
    }
    SyncFolderOf(path);
}

void DurableFile::Rename(const std::string& from, const std::string& to) {
    if (FileCalls::Current().Rename(from, to) != 0) {
        const int error = errno;
        throw FileError(error, "Cannot rename '" + from + "' to '" + to + "': " + std::strerror(error));
    }
}

void DurableFile::Remove(const std::string& path) {
    if (FileCalls::Current().Unlink(path) != 0 && errno != ENOENT) {
        Fail(errno, "Cannot delete", path);
    }
}

// Makes a rename in the folder durable. Failure to open or flush the folder is not reported, as
// the file itself is already in place.
void DurableFile::SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    FileCalls& calls = FileCalls::Current();
    const int fd = calls.Open(folder.string(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0) {
        static_cast<void>(calls.Fsync(fd));
        calls.Close(fd);
    }
    // Where the data folder lives in memory (a browser), this is when it is copied back to storage.
    PersistentFilesChanged();
}

}  // namespace engine::platform

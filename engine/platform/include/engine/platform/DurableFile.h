#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::platform {

// A failed file operation: the errno value as code(), and a sentence naming the path as what().
class FileError : public std::system_error {
  public:
    FileError(int error, std::string text);
    const char* what() const noexcept override { return text_.c_str(); }

  private:
    std::string text_;
};

// Reads and writes of the files the game stores (records, the snapshot, preferences), through FileCalls.
//
// A stored name is never read or written through a symbolic link: a link there could point anywhere
// outside the data folder (a write would land on its target, a read could copy it in or hang on a device).
// Writes go to a file created fresh under a temporary name, flushed to disk, then renamed over the name, so
// a crash leaves the old version or the new one and a link found at either name is replaced, its target
// untouched.
class DurableFile {
  public:
    // Larger stored files are refused rather than read: no record the game writes comes near it.
    static constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

    // Something (of any kind, a dangling link included) has the name path.
    static bool Exists(const std::string& path);
    // True when path names a symbolic link.
    static bool IsLink(const std::string& path);
    // The bytes of the regular file at path. Throws FileError: ENOENT when nothing has the name (ENOTDIR
    // when a parent is not a folder), ELOOP for a link, EINVAL for something that is not a regular file,
    // EFBIG beyond maxBytes, or the error of the failed call.
    static std::string Read(const std::string& path, std::size_t maxBytes = kMaxReadBytes);
    // True when the error of Read means that no file has the name.
    static bool IsAbsent(const std::error_code& error);
    // Creates path as a new file holding bytes, flushed to disk (fsync) when it returns. Whatever had the
    // name before (a stale file, a link) is removed first, never written through. Throws FileError.
    static void WriteNew(const std::string& path, std::string_view bytes);
    // Replaces path's content: WriteNew("<path>.tmp"), rename it over path, flush the folder. Throws
    // FileError; the temporary file is removed on failure.
    static void Replace(const std::string& path, std::string_view bytes);
    // Renames from to to (replacing what has the name to). Throws FileError.
    static void Rename(const std::string& from, const std::string& to);
    // Removes the name path (a link itself, not its target); nothing to remove is fine. Throws FileError.
    static void Remove(const std::string& path);
    // Flushes the folder holding path, so renames inside it survive a power cut. Failures are ignored: some
    // file systems cannot sync folders.
    static void SyncFolderOf(const std::string& path);
};

}  // namespace engine::platform

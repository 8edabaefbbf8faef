#pragma once

#include <persistence/DataPool.h>

#include <string>

namespace doorzone {

// File helpers of the stores, over engine::platform::DurableFile: no stored name is read or written through a
// symbolic link. The write and delete helpers catch their failures and log them at error level with the
// path; they report success so that a caller never replaces a good file with a failed write.
class FileHandling {
  public:
    // Creates the directory part of fileName, with every missing parent. Throws std::filesystem_error.
    static void CreateDirectoryIfDoesntExist(const std::string& fileName);
    // Replaces the file's whole content with contents. The text goes to "<filename>.tmp" (created fresh)
    // first, which is flushed to disk and then renamed over the file, so a crash leaves the old file or the
    // new one.
    static bool CreateDirectoryIfDoesntExistAndWriteAllText(const std::string& filename,
                                                            const std::string& contents);
    // Makes filename a new file holding dataPool.Buffer[0, Position) (what had the name is removed first),
    // flushed to disk (fsync) before it returns true.
    static bool CreateDirectoryIfDoesntExistAndWriteBytes(const std::string& filename,
                                                          const DataPool& dataPool);
    // Moves filePath to destinationPath if filePath exists. Throws std::filesystem_error when the
    // destination exists or the move fails.
    static void RenameIfExists(const std::string& filePath, const std::string& destinationPath);
    // Deletes the file (a link itself, never its target) if it exists; false (logged) when it could not.
    static bool DeleteIfExists(const std::string& path);
    // Something has the name path (a link counts, whether or not its target exists).
    static bool Exists(const std::string& path);
    // Flushes the directory holding path, so renames inside it survive a power cut. Failures are ignored:
    // some file systems cannot sync directories.
    static void SyncDirectoryOf(const std::string& path);
    // The whole file as bytes. Throws std::system_error when it cannot be opened or read, is a link or not a
    // regular file, or is larger than any stored file may be (see DurableFile::Read).
    static std::string ReadAllBytes(const std::string& path);
    // For a file that exists but could not be read, before anything is saved over it: renames it to
    // "<path>.unreadable" (".unreadable.2", ... when taken; a rename needs no read permission) and logs
    // where it went. Returns that name, or an empty text (logged as an error) when it could not be moved:
    // the caller must then leave the file alone.
    static std::string MoveAside(const std::string& owner, const std::string& path);
    // The n-th name tried for a spare copy of `path`: "<path><suffix>" first, then "<path><suffix>.<n>".
    static std::string NumberedName(const std::string& path, const std::string& suffix, int n);
    // For a file whose bytes do not parse: logs it at error level with the reason and keeps a copy of the
    // bytes as "<path>.corrupt" (".corrupt.2", ... when taken; none when an existing copy holds the same
    // bytes or there are no bytes), so that a later save over the file destroys nothing. The file itself is
    // left in place. Returns the copy's path, or an empty text when none was written.
    static std::string KeepUnreadableCopy(const std::string& owner, const std::string& path,
                                          const std::string& bytes, const std::string& reason);
};

}  // namespace doorzone

/*
 * Wraps the durable file calls in shared rules: make the parent folder before a write, log a
 * failure with its path, and keep a file that cannot be used under another name. The write and
 * delete helpers turn exceptions into a logged false, while the rename, read and sync helpers let
 * them through, so callers must handle both styles. MoveAside renames a file whose bytes cannot be
 * read; KeepUnreadableCopy writes bytes already read to a second file and leaves the original in
 * place. Both search the names built by NumberedName.
 */
#include <persistence/FileHandling.h>

#include <persistence/StoredFileProblems.h>

#include <engine/core/Log.h>
#include <engine/platform/DurableFile.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace doorzone {

namespace fs = std::filesystem;

using engine::platform::DurableFile;

void FileHandling::CreateDirectoryIfDoesntExist(const std::string& fileName) {
    const fs::path directory = fs::path(fileName).parent_path();
    // A bare file name has an empty parent path, which leaves nothing to create.
    if (!directory.empty() && !fs::exists(directory)) {
        fs::create_directories(directory);
    }
}

bool FileHandling::CreateDirectoryIfDoesntExistAndWriteAllText(const std::string& filename,
                                                               const std::string& contents) {
    try {
        CreateDirectoryIfDoesntExist(filename);
        // Replace is used here because the target may already exist, as a record saved before
        // does.
        DurableFile::Replace(filename, contents);
        return true;
    } catch (const std::exception& e) {
        engine::core::Log().error("[FileHandling] Cannot write '{}': {}", filename, e.what());
        return false;
    }
}

bool FileHandling::CreateDirectoryIfDoesntExistAndWriteBytes(const std::string& filename,
                                                             const DataPool& dataPool) {
    try {
        CreateDirectoryIfDoesntExist(filename);
        // Position is the count of bytes filled so far, so the unused tail of the pool's buffer
        // stays out of the file.
        DurableFile::WriteNew(filename, std::string_view(reinterpret_cast<const char*>(dataPool.Buffer.get()),
                                                         static_cast<std::size_t>(dataPool.Position)));
        return true;
    } catch (const std::exception& e) {
        engine::core::Log().error("[FileHandling] Cannot write '{}': {}", filename, e.what());
        return false;
    }
}

void FileHandling::RenameIfExists(const std::string& filePath, const std::string& destinationPath) {
    if (!DurableFile::Exists(filePath)) {
        return;
    }
    // A missing source returns quietly, but a taken destination throws: a plain POSIX rename would
    // silently replace the file already there.
    if (DurableFile::Exists(destinationPath)) {
        throw fs::filesystem_error("Destination exists", filePath, destinationPath,
                                   std::make_error_code(std::errc::file_exists));
    }
    DurableFile::Rename(filePath, destinationPath);
}

bool FileHandling::DeleteIfExists(const std::string& path) {
    try {
        DurableFile::Remove(path);
        return true;
    } catch (const std::exception& e) {
        engine::core::Log().error("[FileHandling] Cannot delete '{}': {}", path, e.what());
        return false;
    }
}

bool FileHandling::Exists(const std::string& path) {
    return DurableFile::Exists(path);
}

void FileHandling::SyncDirectoryOf(const std::string& path) {
    DurableFile::SyncFolderOf(path);
}

std::string FileHandling::ReadAllBytes(const std::string& path) {
    return DurableFile::Read(path);
}

// The first name carries no number: for "a.json" and ".corrupt", n = 1 gives "a.json.corrupt" and
// n = 2 gives "a.json.corrupt.2".
std::string FileHandling::NumberedName(const std::string& path, const std::string& suffix, int n) {
    // Appended piece by piece: GCC 12's -Wrestrict misreads a chain of string additions in release builds.
    std::string name = path;
    name.append(suffix);
    if (n > 1) {
        name.append(".").append(std::to_string(n));
    }
    return name;
}

std::string FileHandling::MoveAside(const std::string& owner, const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = NumberedName(path, ".unreadable", n);
        // Skipping taken names keeps files set aside on earlier occasions from being overwritten.
        if (DurableFile::Exists(aside)) {
            continue;
        }
        try {
            DurableFile::Rename(path, aside);
            DurableFile::SyncFolderOf(path);
            engine::core::Log().info("[{}] '{}', which could not be read, is kept as '{}'", owner, path,
                                     aside);
            return aside;
        } catch (const std::exception& e) {
            engine::core::Log().error(
                "[{}] '{}' could not be read nor moved aside ({}); nothing is saved over it", owner, path,
                e.what());
            // An exception ends the search, unlike a taken name. The empty result tells the caller
            // that no name can be given for a kept file.
            return {};
        }
    }
    engine::core::Log().error(
        "[{}] '{}' could not be read and every name to keep it aside is taken; nothing is "
        "saved over it",
        owner, path);
    return {};
}

std::string FileHandling::KeepUnreadableCopy(const std::string& owner, const std::string& path,
                                             const std::string& bytes, const std::string& reason) {
    // Reported before any copying, so the problem is noted even when there are no bytes to keep or
    // the copy fails.
    StoredFileProblems::Report(path);
    std::string copy;
    if (!bytes.empty()) {
        for (int n = 1; n < 1000; ++n) {
            const std::string candidate = NumberedName(path, ".corrupt", n);
            if (!DurableFile::Exists(candidate)) {
                // The first free name gets the one write attempt. If that fails, copy stays empty
                // and the message below names no kept file.
                copy = CreateDirectoryIfDoesntExistAndWriteAllText(candidate, bytes) ? candidate : "";
                break;
            }
            try {
                // An earlier copy with the same bytes is reused, so loading the same damaged file
                // at each start does not pile up copies. Different bytes move on to the next
                // number.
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

/*
 * Moves a record that sits next to the data folder, its name glued to the folder's, into that
 * folder. A record already inside keeps its name, and the one moved in gets a numbered ".beside"
 * name. Failures are logged and not thrown.
 */
#include <persistence/RecordBesideTheFolder.h>

#include <persistence/FileHandling.h>

#include <engine/core/Log.h>
#include <engine/platform/DurableFile.h>

#include <cerrno>
#include <exception>

namespace doorzone {

using engine::platform::DurableFile;

void MoveInRecordBesideTheFolder(const std::string& folder, const std::string& filename) {
    // Without the trailing slash, folder + filename would itself be the path beside the folder, so
    // there is nothing to move.
    if (folder.size() < 2 || folder.back() != '/') {
        return;
    }
    std::string bare = folder;
    while (bare.size() > 1 && bare.back() == '/') {
        bare.pop_back();
    }
    // For folder "/data/save/" and "a.json", this is "/data/savea.json".
    const std::string beside = bare + filename;
    if (bare == "/" || !DurableFile::Exists(beside)) {
        return;
    }
    const std::string inside = folder + filename;
    auto& log = engine::core::Log();
    try {
        FileHandling::CreateDirectoryIfDoesntExist(inside);
        std::string target = inside;
        // The first pass tests the plain name; later ones test ".beside", ".beside.2" and so on up
        // to 999.
        for (int n = 1; DurableFile::Exists(target); ++n) {
            if (n == 1000) {
                log.error(
                    "[LocalStorageDao] '{}' stays beside the data folder: every name for it inside is taken",
                    beside);
                return;
            }
            target = FileHandling::NumberedName(inside, ".beside", n);
        }
        try {
            DurableFile::Rename(beside, target);
        } catch (const engine::platform::FileError& e) {
            // A rename cannot cross file systems and reports EXDEV; other errors go to the outer
            // handler.
            if (e.code().value() != EXDEV) {
                throw;
            }
            // The folder is another file system (a mount): copy, then remove the old one.
            DurableFile::Replace(target, DurableFile::Read(beside));
            // The old file goes only after the copy was written, so a failed copy loses nothing.
            DurableFile::Remove(beside);
        }
        DurableFile::SyncFolderOf(target);
        DurableFile::SyncFolderOf(beside);
        if (target == inside) {
            log.info("[LocalStorageDao] Moved '{}' into the data folder as '{}'", beside, target);
        } else {
            log.warn("[LocalStorageDao] '{}' was beside the data folder while '{}' is in use; kept as '{}'",
                     beside, inside, target);
        }
    } catch (const std::exception& e) {
        log.error("[LocalStorageDao] Cannot move '{}' into the data folder ({}); it stays where it is",
                  beside, e.what());
    }
}

}  // namespace doorzone

#pragma once

#include <persistence/FileHandling.h>
#include <persistence/IDao.h>
#include <persistence/JsonSerializer.h>
#include <persistence/PersistentDataFolder.h>
#include <persistence/RecordBesideTheFolder.h>
#include <persistence/StoredFileProblems.h>

#include <engine/core/Log.h>
#include <engine/di/Injection.h>
#include <engine/platform/DurableFile.h>

#include <optional>
#include <string>
#include <system_error>

namespace doorzone {

// A record in one file, read and written on the calling thread in the engine JSON utility's form.
//
// Trap: the path is the folder's path text immediately followed by the file name, with no separator. The
// platform's folder text ends with a separator ("/x/files/"), so the file lies inside it; a folder text
// without one ("/x/files") puts it beside the folder ("/x/filescommonPlayerData"), where earlier versions
// kept it: the store over the platform's folder moves such a file in when it is made.
template <class T>
class LocalStorageDao final : public IDao<T> {
  public:
    using Interfaces = engine::di::Interfaces<IDao<T>>;
    using InjectCtor = engine::di::Ctor<std::string>;

    // The file in the platform's persistent data folder (moved in from beside it, where it once was).
    explicit LocalStorageDao(std::string filename) : LocalStorageDao(filename, PersistentDataFolder()) {
        MoveInRecordBesideTheFolder(PersistentDataFolder(), _filename);
    }
    LocalStorageDao(std::string filename, const std::string& folder)
        : _filename(std::move(filename)), _filePath(folder + _filename) {}

    // Writes the file at once (replaced atomically); a failure is logged and the old file stays. A file that
    // Load found but could not read is moved aside first; when that fails nothing is written.
    void Save(const T& vo) override {
        if (_unreadable && !KeepUnreadableAside()) {
            engine::core::Log().error("[LocalStorageDao] Not saved: '{}' is kept as it is", _filePath);
            return;
        }
        FileHandling::CreateDirectoryIfDoesntExistAndWriteAllText(_filePath, JsonUtility::Serialize(vo));
    }
    // No value when the file is missing or does not parse (logged, and a copy is kept aside so that the
    // next save cannot destroy it). Throws std::system_error when it exists but cannot be read (a link,
    // no permission, not a regular file): the file is then left alone until a save or Remove moves it aside.
    std::optional<T> Load() override {
        std::string text;
        try {
            text = FileHandling::ReadAllBytes(_filePath);
        } catch (const std::system_error& e) {
            if (engine::platform::DurableFile::IsAbsent(e.code())) {
                return std::nullopt;
            }
            _unreadable = true;
            StoredFileProblems::Report(_filePath);
            throw;
        }
        _unreadable = false;
        std::string reason;
        try {
            if (std::optional<T> record = JsonUtility::Deserialize<T>(text)) {
                return record;
            }
            reason = "it holds null";
        } catch (const std::exception& e) {
            reason = text.empty() ? std::string("it is empty") : e.what();
        }
        FileHandling::KeepUnreadableCopy("LocalStorageDao", _filePath, text, reason);
        return std::nullopt;
    }
    // Deletes the file; one that could not be read is moved aside instead.
    void Remove() override {
        if (_unreadable) {
            KeepUnreadableAside();
        } else if (FileHandling::Exists(_filePath)) {
            FileHandling::DeleteIfExists(_filePath);
        }
    }

    const std::string& filePath() const { return _filePath; }

  private:
    bool KeepUnreadableAside() {
        if (FileHandling::Exists(_filePath) &&
            FileHandling::MoveAside("LocalStorageDao", _filePath).empty()) {
            return false;
        }
        _unreadable = false;
        return true;
    }

    std::string _filename;
    std::string _filePath;
    // Load found the file but could not read it: it must not be replaced or deleted as it is.
    bool _unreadable = false;
};

}  // namespace doorzone

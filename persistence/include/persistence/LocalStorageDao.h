#pragma once

#include <persistence/FileHandling.h>
#include <persistence/IDao.h>
#include <persistence/JsonSerializer.h>
#include <persistence/PersistentDataFolder.h>

#include <engine/di/Injection.h>

#include <filesystem>
#include <optional>
#include <string>

namespace doorzone {

// A record in one file, read and written on the calling thread in the engine JSON utility's form.
//
// Trap: the path is the folder's path text immediately followed by the file name, with no separator, so
// under "/x/files" the file "commonPlayerData" is "/x/filescommonPlayerData". Existing players' files live
// there; do not "fix" it.
template <class T>
class LocalStorageDao final : public IDao<T> {
  public:
    using Interfaces = engine::di::Interfaces<IDao<T>>;
    using InjectCtor = engine::di::Ctor<std::string>;

    // The file in the platform's persistent data folder.
    explicit LocalStorageDao(std::string filename) : LocalStorageDao(filename, PersistentDataFolder()) {}
    LocalStorageDao(std::string filename, const std::string& folder)
        : _filename(std::move(filename)), _filePath(folder + _filename) {}

    // Writes the file at once (replaced atomically); a failure is logged and the old file stays.
    void Save(const T& vo) override {
        FileHandling::CreateDirectoryIfDoesntExistAndWriteAllText(_filePath, JsonUtility::Serialize(vo));
    }
    // No value when the file is missing or does not parse (logged, and a copy is kept aside so that the
    // next save cannot destroy it); throws std::system_error when it cannot be read.
    std::optional<T> Load() override {
        if (!std::filesystem::exists(_filePath)) {
            return std::nullopt;
        }
        const std::string text = FileHandling::ReadAllBytes(_filePath);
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
    void Remove() override {
        if (std::filesystem::exists(_filePath)) {
            FileHandling::DeleteIfExists(_filePath);
        }
    }

    const std::string& filePath() const { return _filePath; }

  private:
    std::string _filename;
    std::string _filePath;
};

}  // namespace doorzone

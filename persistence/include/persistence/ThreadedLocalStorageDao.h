#pragma once

#include <persistence/DataPool.h>
#include <persistence/FileHandling.h>
#include <persistence/IDao.h>
#include <persistence/ISeparateThreadExecutor.h>
#include <persistence/JsonSerializer.h>
#include <persistence/PersistentDataFolder.h>

#include <engine/di/Injection.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace doorzone {

using DataPoolPtr = std::shared_ptr<DataPool>;

namespace detail {

// Everything of the threaded store that does not depend on the record type. Main thread only.
class ThreadedStorage : public std::enable_shared_from_this<ThreadedStorage> {
  public:
    ThreadedStorage(ISeparateThreadExecutor<std::string>& stringExecutor,
                    ISeparateThreadExecutor<DataPoolPtr>& bytesExecutor, ISeparateThreadExecutor<>& executor,
                    const std::string& folder, const std::string& filename);

    void Save(std::function<std::string()> serialize);
    // The text of the file Load reads (main, else old), or no value when neither exists; chosen (when
    // given) receives that file's path. Throws std::system_error when the chosen file cannot be read: it is
    // then moved aside by the next Save or Remove, before anything replaces or deletes it.
    std::optional<std::string> ReadCurrent(std::string* chosen = nullptr);
    void Remove();
    bool Flush(std::chrono::milliseconds timeout);
    SaveProgress LastSave() const;

    struct Encoded {
        DataPoolPtr pool;
        std::uint64_t sequence = 0;
    };
    struct WriteSignal;

    std::string filePath, newFilePath, oldFilePath;
    std::deque<DataPoolPtr> freeQueue;
    // Encoded records waiting for the disk; never more than one.
    std::deque<Encoded> saveQueue;
    bool saveInProgress = false;
    std::size_t poolCount = 0;

  private:
    // Moves the file ReadCurrent could not read aside; false when it had to stay (nothing may replace it).
    bool KeepUnreadableAside();
    DataPoolPtr GetFreeDataPool();
    void ReturnPool(const DataPoolPtr& pool);
    void OnJsonSerialized(std::uint64_t sequence, std::string text);
    void OnJsonCompressed(std::uint64_t sequence, const DataPoolPtr& given, const DataPoolPtr& filled);
    void SaveDataToTempFile(Encoded encoded);
    void OnWritten(const Encoded& encoded);

    ISeparateThreadExecutor<std::string>& _stringExecutor;
    ISeparateThreadExecutor<DataPoolPtr>& _bytesExecutor;
    ISeparateThreadExecutor<>& _executor;
    std::shared_ptr<WriteSignal> _signal;
    std::function<std::string()> _latest;
    std::uint64_t _lastSaved = 0;
    // Newest record whose encoding or write failed.
    std::uint64_t _failed = 0;
    // Newest record that reached the write step; older ones arriving later are dropped.
    std::uint64_t _accepted = 0;
    // The file the last load found but could not read; empty when none.
    std::string _unreadable;
};

}  // namespace detail

// The record's file in the persistent data folder, replaced through "<name>.new" and "<name>.old" so that
// a crash at any moment leaves a complete version:
//
//   Save: copy the record (main thread) → serialize to JSON (worker) → encode into a 2 MiB pool (worker) →
//   write "<name>.new" and fsync it, delete "<name>.old", rename the file to "<name>.old", move "<name>.new"
//   into place, fsync the folder (worker).
//
// One write runs at a time and at most one encoded record waits behind it: a newer record replaces the
// waiting one. Results are taken in the order of the Save calls: one that arrives after a newer record has
// reached the write step is dropped, so the last record saved is the one left in the file. A record larger
// than a pool is written from a one-off buffer of its size. A write that fails (logged with the path)
// leaves the existing files alone and the next waiting record still starts.
//
// Load reads the main file, or "<name>.old" when the main file does not exist; "<name>.new" is never read.
// A file that does not parse loads as no value and is left in place (a copy is kept aside). A file that
// exists but cannot be read (a link, no permission) throws; the next Save or Remove first moves it to
// "<its name>.unreadable", or, when that fails, saves and removes nothing.
template <class T>
class ThreadedLocalStorageDao final : public IDao<T> {
  public:
    using Interfaces = engine::di::Interfaces<IDao<T>>;
    using InjectCtor =
        engine::di::Ctor<ISeparateThreadExecutor<std::string>&, ISeparateThreadExecutor<DataPoolPtr>&,
                         ISeparateThreadExecutor<>&, std::string>;

    static constexpr std::chrono::milliseconds kFlushOnDestroy{2000};

    // Files in the platform's persistent data folder.
    ThreadedLocalStorageDao(ISeparateThreadExecutor<std::string>& stringThreadExecutor,
                            ISeparateThreadExecutor<DataPoolPtr>& bytesThreadExecutor,
                            ISeparateThreadExecutor<>& separateThreadExecutor, std::string filename)
        : ThreadedLocalStorageDao(stringThreadExecutor, bytesThreadExecutor, separateThreadExecutor,
                                  std::move(filename), PersistentDataFolder()) {}
    ThreadedLocalStorageDao(ISeparateThreadExecutor<std::string>& stringThreadExecutor,
                            ISeparateThreadExecutor<DataPoolPtr>& bytesThreadExecutor,
                            ISeparateThreadExecutor<>& separateThreadExecutor, const std::string& filename,
                            const std::string& folder)
        : _storage(std::make_shared<detail::ThreadedStorage>(stringThreadExecutor, bytesThreadExecutor,
                                                             separateThreadExecutor, folder, filename)) {}
    // Waits (bounded) for the last saved record to reach the disk; pending continuations are dropped.
    ~ThreadedLocalStorageDao() override { _storage->Flush(kFlushOnDestroy); }

    // Returns at once; a copy of vo taken now is what gets written.
    void Save(const T& vo) override {
        auto snapshot = std::make_shared<const T>(vo);
        _storage->Save([snapshot] { return JsonSerializer<>::Serialize(*snapshot); });
    }
    // A file that does not parse gives no value; it is logged and a copy is kept aside, since later saves
    // rotate it away. Throws std::system_error when the chosen file exists but cannot be read.
    std::optional<T> Load() override {
        std::string chosen;
        const std::optional<std::string> text = _storage->ReadCurrent(&chosen);
        if (!text) {
            return std::nullopt;
        }
        std::string reason;
        try {
            if (std::optional<T> record = JsonSerializer<>::Deserialize<T>(*text)) {
                return record;
            }
            reason = "it holds null";
        } catch (const std::exception& e) {
            reason = text->empty() ? std::string("it is empty") : e.what();
        }
        FileHandling::KeepUnreadableCopy("ThreadedLocalStorageDao", chosen, *text, reason);
        return std::nullopt;
    }
    // Logs why and keeps a copy of the file Load read (as for one that does not parse).
    void KeepAside(const std::string& why) override {
        std::string chosen;
        try {
            if (const std::optional<std::string> text = _storage->ReadCurrent(&chosen)) {
                FileHandling::KeepUnreadableCopy("ThreadedLocalStorageDao", chosen, *text, why);
            }
        } catch (const std::exception& e) {
            FileHandling::KeepUnreadableCopy("ThreadedLocalStorageDao", chosen, "", why + "; " + e.what());
        }
    }
    // Deletes the main and ".old" files (one that could not be read is moved aside instead); a ".new" file
    // and writes under way are left alone.
    void Remove() override { _storage->Remove(); }
    // Waits for the running write, then writes the last saved record on this thread if it is not on disk yet.
    bool Flush(std::chrono::milliseconds timeout) override { return _storage->Flush(timeout); }
    // Pending from Save until the write of that record (or of a newer one) has ended on the file thread.
    SaveProgress LastSave() const override { return _storage->LastSave(); }

    const std::string& filePath() const { return _storage->filePath; }
    const std::string& newFilePath() const { return _storage->newFilePath; }
    const std::string& oldFilePath() const { return _storage->oldFilePath; }
    bool saveInProgress() const { return _storage->saveInProgress; }
    std::size_t freePoolCount() const { return _storage->freeQueue.size(); }
    std::size_t queuedSaveCount() const { return _storage->saveQueue.size(); }
    // Pools ever created (kept) by this store.
    std::size_t poolCount() const { return _storage->poolCount; }

  private:
    std::shared_ptr<detail::ThreadedStorage> _storage;
};

}  // namespace doorzone

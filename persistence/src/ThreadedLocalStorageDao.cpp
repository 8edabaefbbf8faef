/*
 * Saves text records to a file in three background steps: serialize the record, encode its bytes
 * into a pooled buffer, write the file. Each step's result comes back in a callback that starts
 * the next one. Save numbers the records from 1, and those overtaken by a newer one are dropped,
 * so at most one write runs and one waits. Flush bypasses the steps and writes the newest record
 * itself. The counters, queues and pools have no lock, so the methods and callbacks need one
 * common thread; only WriteSignal is shared with the file job.
 */
#include <persistence/ThreadedLocalStorageDao.h>

#include <persistence/FileHandling.h>
#include <persistence/StoredFileProblems.h>

#include <engine/core/Log.h>
#include <engine/platform/DurableFile.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace doorzone::detail {

namespace fs = std::filesystem;

// Shared between the main thread and the file job: whether a write runs and the newest record on disk.
struct ThreadedStorage::WriteSignal {
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false;
    // Highest sequence whose write succeeded; 0 until then, as sequences start at 1.
    std::uint64_t written = 0;
};

namespace {

// Handed to the file job by value, so the job needs nothing from a storage object that may be gone
// by then.
struct Paths {
    std::string file, newFile, oldFile;
};

// The file job. Never throws: a failure is logged with the path and leaves the existing files alone.
bool WriteFile(const Paths& paths, const DataPool& pool) {
    try {
        if (!FileHandling::CreateDirectoryIfDoesntExistAndWriteBytes(paths.newFile, pool)) {
            return false;
        }
        // The previous record is deleted only once the new bytes are in the ".new" file, so a
        // failed write costs neither earlier file.
        if (!FileHandling::DeleteIfExists(paths.oldFile)) {
            return false;
        }
        // Between the two renames the last record exists only as ".old", which is why ReadCurrent
        // falls back to that name.
        FileHandling::RenameIfExists(paths.file, paths.oldFile);
        engine::platform::DurableFile::Rename(paths.newFile, paths.file);
        FileHandling::SyncDirectoryOf(paths.file);
        return true;
    } catch (const std::exception& e) {
        engine::core::Log().error("[ThreadedLocalStorageDao] Saving '{}' failed: {}", paths.file, e.what());
        return false;
    }
}

// The encode job: the text's UTF-8 bytes into the pool, or into a one-off pool of the text's size when it
// does not fit. Position -1 reports a failure.
DataPoolPtr Encode(const DataPoolPtr& pool, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        pool->Position = -1;
        return pool;
    }
    DataPoolPtr target = pool;
    const auto size = static_cast<std::int32_t>(text.size());
    if (size > pool->Capacity()) {
        try {
            target = std::make_shared<DataPool>(size);
            target->OneOff = true;
        } catch (const std::bad_alloc&) {
            pool->Position = -1;
            return pool;
        }
    }
    std::memcpy(target->Buffer.get(), text.data(), text.size());
    target->Position = size;
    return target;
}

}  // namespace

ThreadedStorage::ThreadedStorage(ISeparateThreadExecutor<std::string>& stringExecutor,
                                 ISeparateThreadExecutor<DataPoolPtr>& bytesExecutor,
                                 ISeparateThreadExecutor<>& executor, const std::string& folder,
                                 const std::string& filename)
    : filePath((fs::path(folder) / filename).string()),
      newFilePath((fs::path(folder) / (filename + ".new")).string()),
      oldFilePath((fs::path(folder) / (filename + ".old")).string()),
      _stringExecutor(stringExecutor),
      _bytesExecutor(bytesExecutor),
      _executor(executor),
      _signal(std::make_shared<WriteSignal>()) {
    // With two pools, one record can be encoded while another is being written; GetFreeDataPool
    // adds more when both are taken.
    freeQueue.push_back(std::make_shared<DataPool>());
    freeQueue.push_back(std::make_shared<DataPool>());
    poolCount = 2;
}

// True once nothing unreadable is in the way, also when the file has vanished meanwhile. On false
// _unreadable stays set, so the next Save or Remove tries again.
bool ThreadedStorage::KeepUnreadableAside() {
    if (FileHandling::Exists(_unreadable) &&
        FileHandling::MoveAside("ThreadedLocalStorageDao", _unreadable).empty()) {
        return false;
    }
    _unreadable.clear();
    return true;
}

void ThreadedStorage::Save(std::function<std::string()> serialize) {
    // The rotation would move the file Load could not read to ".old", and the next write delete it.
    if (!_unreadable.empty() && !KeepUnreadableAside()) {
        engine::core::Log().error("[ThreadedLocalStorageDao] Not saved: '{}' is kept as it is", _unreadable);
        return;
    }
    const std::uint64_t sequence = ++_lastSaved;
    // Copied before the move below, because Flush may call it a second time on its own thread.
    _latest = serialize;
    std::weak_ptr<ThreadedStorage> weak = weak_from_this();
    // A failure here changes no state of the store: it is logged by the executor, with the path.
    auto job = [serialize = std::move(serialize), path = filePath] {
        try {
            return serialize();
        } catch (const std::exception& e) {
            throw std::runtime_error("[ThreadedLocalStorageDao] Cannot serialize the record for '" + path +
                                     "': " + e.what());
        }
    };
    _stringExecutor.Execute(std::move(job), [weak, sequence](std::string text) {
        if (auto self = weak.lock()) {
            self->OnJsonSerialized(sequence, std::move(text));
        }
    });
}

DataPoolPtr ThreadedStorage::GetFreeDataPool() {
    if (freeQueue.empty()) {
        ++poolCount;
        return std::make_shared<DataPool>();
    }
    DataPoolPtr pool = std::move(freeQueue.front());
    freeQueue.pop_front();
    return pool;
}

// A one-off pool is not queued: it is freed with its last reference, so one large record does not
// hold its memory for good.
void ThreadedStorage::ReturnPool(const DataPoolPtr& pool) {
    if (!pool->OneOff) {
        freeQueue.push_back(pool);
    }
}

// Jobs may finish out of order: if 5 is already accepted, the text of 4 is dropped here before it
// takes a pool.
void ThreadedStorage::OnJsonSerialized(std::uint64_t sequence, std::string text) {
    if (sequence <= _accepted) {
        return;
    }
    DataPoolPtr pool = GetFreeDataPool();
    auto shared = std::make_shared<const std::string>(std::move(text));
    std::weak_ptr<ThreadedStorage> weak = weak_from_this();
    _bytesExecutor.Execute([pool, shared] { return Encode(pool, *shared); },
                           [weak, sequence, pool](DataPoolPtr filled) {
                               if (auto self = weak.lock()) {
                                   self->OnJsonCompressed(sequence, pool, filled);
                               }
                           });
}

void ThreadedStorage::OnJsonCompressed(std::uint64_t sequence, const DataPoolPtr& given,
                                       const DataPoolPtr& filled) {
    // The text went into a one-off pool, so the one handed out was not used and is free again.
    if (filled != given) {
        ReturnPool(given);
    }
    if (filled->Position < 0) {
        engine::core::Log().error("[ThreadedLocalStorageDao] Cannot encode the record for '{}'", filePath);
        _failed = std::max(_failed, sequence);
        ReturnPool(filled);
        return;
    }
    // Checked again because a newer record may have been accepted, or flushed, while this one was
    // being encoded.
    if (sequence <= _accepted) {
        ReturnPool(filled);
        return;
    }
    _accepted = sequence;
    if (!saveInProgress) {
        SaveDataToTempFile({filled, sequence});
        return;
    }
    // Only the newest waiting record matters: with 3 being written and 4 queued, the arrival of 5
    // returns 4's pool and takes its place.
    if (!saveQueue.empty()) {
        ReturnPool(saveQueue.front().pool);
        saveQueue.pop_front();
    }
    saveQueue.push_back({filled, sequence});
}

void ThreadedStorage::SaveDataToTempFile(Encoded encoded) {
    saveInProgress = true;
    {
        std::lock_guard lock(_signal->mutex);
        // Set before the job is handed over, not inside it: otherwise Flush could see no write and
        // start its own on the same files.
        _signal->running = true;
    }
    std::weak_ptr<ThreadedStorage> weak = weak_from_this();
    _executor.Execute(
        [paths = Paths{filePath, newFilePath, oldFilePath}, encoded, signal = _signal] {
            const bool written = WriteFile(paths, *encoded.pool);
            {
                std::lock_guard lock(signal->mutex);
                // Cleared by the job itself rather than in OnWritten, since Flush blocks the
                // thread that OnWritten runs on while it waits for this.
                signal->running = false;
                if (written && encoded.sequence > signal->written) {
                    signal->written = encoded.sequence;
                }
            }
            signal->changed.notify_all();
        },
        [weak, encoded] {
            if (auto self = weak.lock()) {
                self->OnWritten(encoded);
            }
        });
}

void ThreadedStorage::OnWritten(const Encoded& encoded) {
    ReturnPool(encoded.pool);
    {
        std::lock_guard lock(_signal->mutex);
        // Still below this sequence means the write failed. A higher value can come from a Flush
        // that has since written a newer record, and then this one no longer counts.
        if (_signal->written < encoded.sequence) {
            _failed = std::max(_failed, encoded.sequence);
        }
    }
    saveInProgress = false;
    if (!saveQueue.empty()) {
        Encoded next = std::move(saveQueue.front());
        saveQueue.pop_front();
        SaveDataToTempFile(std::move(next));
    }
}

// Returns nothing when neither file exists. The chosen path is set before the read, so the caller
// has it even when the read throws.
std::optional<std::string> ThreadedStorage::ReadCurrent(std::string* chosenPath) {
    // A write may rename the file between the check and the open: choose again when it vanished.
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        const std::string* chosen = nullptr;
        if (FileHandling::Exists(filePath)) {
            chosen = &filePath;
        } else if (FileHandling::Exists(oldFilePath)) {
            chosen = &oldFilePath;
        } else {
            return std::nullopt;
        }
        if (chosenPath != nullptr) {
            *chosenPath = *chosen;
        }
        try {
            std::string text = FileHandling::ReadAllBytes(*chosen);
            _unreadable.clear();
            return text;
        } catch (const std::system_error& e) {
            // For example, the main file is found but renamed to ".old" before it opens; the
            // second attempt then finds ".old". Errors other than absence are not retried: they
            // mark the file, so that Save and Remove move it aside first.
            if (!engine::platform::DurableFile::IsAbsent(e.code()) || attempt == kAttempts) {
                if (!engine::platform::DurableFile::IsAbsent(e.code())) {
                    _unreadable = *chosen;
                    StoredFileProblems::Report(*chosen);
                }
                throw;
            }
        }
    }
}

void ThreadedStorage::Remove() {
    if (!_unreadable.empty()) {
        // Worked out first, because KeepUnreadableAside clears _unreadable. The unreadable file is
        // moved aside and only the other one deleted; if the move fails, both stay.
        const bool main = _unreadable == filePath;
        if (!KeepUnreadableAside()) {
            return;
        }
        FileHandling::DeleteIfExists(main ? oldFilePath : filePath);
        return;
    }
    FileHandling::DeleteIfExists(filePath);
    FileHandling::DeleteIfExists(oldFilePath);
}

SaveProgress ThreadedStorage::LastSave() const {
    if (_lastSaved == 0) {
        return SaveProgress::None;
    }
    {
        std::lock_guard lock(_signal->mutex);
        if (_signal->written >= _lastSaved) {
            return SaveProgress::Written;
        }
    }
    // Only the newest save counts: with 5 saved last, a failure of 4 still gives Pending, a
    // failure of 5 gives Failed.
    return _failed >= _lastSaved ? SaveProgress::Failed : SaveProgress::Pending;
}

// Waits for a running write, then writes the newest record on the calling thread if it is not on
// disk yet. The timeout limits only the wait, not that write.
bool ThreadedStorage::Flush(std::chrono::milliseconds timeout) {
    if (_lastSaved == 0) {
        return true;
    }
    {
        std::unique_lock lock(_signal->mutex);
        // On a timeout it gives up, as a second writer would rename and delete the same three
        // files under the first one.
        if (!_signal->changed.wait_for(lock, timeout, [this] { return !_signal->running; })) {
            engine::core::Log().error(
                "[ThreadedLocalStorageDao] A write of '{}' is still running after {} ms", filePath,
                timeout.count());
            return false;
        }
        if (_signal->written >= _lastSaved) {
            return true;
        }
    }
    // Later results of the pipeline are older than what is written now: they are dropped when they arrive.
    _accepted = _lastSaved;
    while (!saveQueue.empty()) {
        ReturnPool(saveQueue.front().pool);
        saveQueue.pop_front();
    }
    bool written = false;
    try {
        const std::string text = _latest();
        const DataPoolPtr given = GetFreeDataPool();
        const DataPoolPtr filled = Encode(given, text);
        written = filled->Position >= 0 && WriteFile(Paths{filePath, newFilePath, oldFilePath}, *filled);
        if (filled != given) {
            ReturnPool(given);
        }
        ReturnPool(filled);
    } catch (const std::exception& e) {
        engine::core::Log().error("[ThreadedLocalStorageDao] Saving '{}' failed: {}", filePath, e.what());
    }
    if (written) {
        std::lock_guard lock(_signal->mutex);
        // Makes LastSave report Written, even if an earlier attempt at this sequence had failed.
        _signal->written = _lastSaved;
    }
    return written;
}

}  // namespace doorzone::detail

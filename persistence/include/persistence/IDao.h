#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace doorzone {

// Where the last Save of a store stands.
enum class SaveProgress {
    None,     // nothing saved yet
    Pending,  // on its way to the disk
    Written,  // on disk (or a newer record is)
    Failed,   // its write failed (logged); the files hold an older record
};

// Store of one record of type T.
template <class T>
class IDao {
  public:
    virtual ~IDao() = default;

    // Stores a copy of vo, replacing the stored record (a threaded store finishes later).
    virtual void Save(const T& vo) = 0;
    // The stored record, or no value when there is none or it cannot be parsed.
    virtual std::optional<T> Load() = 0;
    // Deletes the stored record.
    virtual void Remove() = 0;
    // Blocks until the last saved record is on disk or timeout passes; true when it is. Stores that write
    // at once have nothing to wait for.
    virtual bool Flush(std::chrono::milliseconds timeout) {
        static_cast<void>(timeout);
        return true;
    }
    // Stores that write at once (or throw) have their last save on disk when Save returns.
    virtual SaveProgress LastSave() const { return SaveProgress::Written; }
    // The record Load gave cannot be used, for the reason `why`: the store logs it and keeps a copy of what
    // it read, as for a file that does not parse, so that a later save destroys nothing. Stores that hold
    // nothing on disk have nothing to keep.
    virtual void KeepAside(const std::string& why) { static_cast<void>(why); }
};

}  // namespace doorzone

#pragma once

#include <persistence/IDao.h>

#include <cstdint>

namespace doorzone {

// Owner of the current level snapshot.
template <class T>
class IGameStateService {
  public:
    virtual ~IGameStateService() = default;
    // The current record; the same object for the service's lifetime (Remove empties it in place).
    virtual T& GetData() = 0;
    // Empties the current record and deletes the stored one.
    virtual void Remove() = 0;
    // Hands the current record to the store (which writes it later).
    virtual void Save() = 0;
    // How many times Save was called, and where the last one stands: a save asked for by the player is
    // confirmed once the count has moved past the one seen when asking and the progress is no longer Pending.
    virtual std::uint64_t SaveCount() const { return 0; }
    virtual SaveProgress LastSave() const { return SaveProgress::Written; }
};

}  // namespace doorzone

#pragma once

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
};

}  // namespace doorzone

#pragma once

namespace doorzone {

// Whether a level is saved, and clearing of stored data.
class IGameDataManager {
  public:
    virtual ~IGameDataManager() = default;
    // True when the snapshot holds no entity.
    virtual bool NewGame() const = 0;
    // The snapshot, then the progress record.
    virtual void RemoveAllData() = 0;
    // Nothing is collectable in this game: does nothing.
    virtual void RemoveCollectableData() = 0;
    // The progress record, then the snapshot.
    virtual void RemoveNonCollectableData() = 0;
    // Saves an empty snapshot, so the stored file holds an empty list.
    virtual void RemoveLiveGameState() = 0;
};

}  // namespace doorzone

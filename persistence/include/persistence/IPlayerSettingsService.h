#pragma once

#include <persistence/PlayerSettings.h>

namespace doorzone {

// The player's settings; always holds a record once initialised.
class IPlayerSettingsService {
  public:
    virtual ~IPlayerSettingsService() = default;
    // The cached record; change it in place and Save.
    virtual PlayerSettings& GetData() = 0;
    // Resets the cached record to the empty one (vibration on) and deletes the stored one.
    virtual void Remove() = 0;
    // Writes the cached record, then the "Vibration" preference (1 or 0).
    virtual void Save() = 0;
};

}  // namespace doorzone

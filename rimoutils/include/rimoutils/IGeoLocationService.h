#pragma once

#include <functional>

#include <rimoutils/LocationVo.h>

namespace RimoUtils {

// The device's location by its IP address, kept for a while between runs.
class IGeoLocationService {
  public:
    virtual ~IGeoLocationService() = default;
    // Calls callback (on the main thread) with a fresh enough stored location, or with a new one once it
    // arrives. A failed lookup is logged and the callback is not called.
    virtual void RetrieveLocation(std::function<void(const LocationVo&)> callback) = 0;
};

}  // namespace RimoUtils

#pragma once

#include <functional>

namespace RimoUtils {

// Runs an action once after a delay, on the main thread.
class IScheduledExecutorService {
  public:
    virtual ~IScheduledExecutorService() = default;
    // Calls action (if any) once, delay seconds of game time from now.
    virtual void Schedule(std::function<void()> action, float delay) = 0;
};

}  // namespace RimoUtils

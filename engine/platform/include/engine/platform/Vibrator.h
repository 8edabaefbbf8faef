#pragma once

#include <cstdint>
#include <optional>

namespace engine::platform {

// The device's vibrator. On desktops this rumbles every open gamepad that can rumble; without one it does
// nothing but remember the request, so tests and headless runs can see what was asked. Main thread only.
class Vibrator {
  public:
    // Vibrates for `milliseconds` (values below 1 are ignored); returns true when a gamepad rumbled or the
    // device itself vibrated (a phone's browser).
    bool Vibrate(std::int64_t milliseconds);
    // Stops a running vibration.
    void Cancel();
    // True when some open gamepad can rumble.
    bool HasVibrator() const;

    // The last accepted request, in milliseconds, and how many were accepted.
    std::optional<std::int64_t> lastRequest() const { return last_; }
    std::int64_t requestCount() const { return count_; }

  private:
    std::optional<std::int64_t> last_;
    std::int64_t count_ = 0;
};

}  // namespace engine::platform

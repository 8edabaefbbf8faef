#pragma once

#include <cstdint>

namespace engine::platform::detail {

// The device's own vibration motor besides gamepads: none on the desktop, navigator.vibrate in a browser
// that has it (phones). VibrateDevice(0) stops it; true when the device took the request.
bool VibrateDevice(std::uint32_t milliseconds);
bool DeviceCanVibrate();

}  // namespace engine::platform::detail

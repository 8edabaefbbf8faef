/*
 * Both answers are fixed: no motor, nothing taken.
 */
#include "DeviceVibration.h"

namespace engine::platform::detail {

bool VibrateDevice(std::uint32_t) {
    return false;
}

bool DeviceCanVibrate() {
    return false;
}

}  // namespace engine::platform::detail

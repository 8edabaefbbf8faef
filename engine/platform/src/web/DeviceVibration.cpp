/*
 * Calls the browser's navigator.vibrate, answering false where the page has none.
 */
#include "DeviceVibration.h"

#include <emscripten.h>

namespace engine::platform::detail {

// clang-format off
bool VibrateDevice(std::uint32_t milliseconds) {
    // `>>> 0` turns the argument unsigned again, so 4294967295 doesn't arrive as -1.
    return EM_ASM_INT({
        if (typeof navigator.vibrate !== "function") return 0;
        return navigator.vibrate($0 >>> 0) ? 1 : 0;
    }, milliseconds) != 0;
}

bool DeviceCanVibrate() {
    return EM_ASM_INT({ return typeof navigator.vibrate === "function" ? 1 : 0; }) != 0;
}
// clang-format on

}  // namespace engine::platform::detail

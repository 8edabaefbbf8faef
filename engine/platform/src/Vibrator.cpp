/*
 * Sends vibration requests to the device's own motor and to each open game controller, and reports
 * whether at least one took them.
 */
#include <engine/platform/Vibrator.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "DeviceVibration.h"

namespace engine::platform {
namespace {

// Calls `fn` for every game controller the input layer has open (this class never opens devices itself).
void forEachOpenController(const std::function<void(SDL_GameController*)>& fn) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_IsGameController(i) == SDL_FALSE) {
            continue;
        }
        // Gives null for a controller that nobody has opened, which is then skipped.
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
            fn(pad);
        }
    }
}

}  // namespace

bool Vibrator::Vibrate(std::int64_t milliseconds) {
    if (milliseconds < 1) {
        return false;
    }
    // Keeps the requested length, while the motors get it capped to 32 bits: 5000000000 becomes
    // 4294967295. Both fields change even if nothing vibrates.
    last_ = milliseconds;
    ++count_;
    const auto duration =
        static_cast<Uint32>(std::min<std::int64_t>(milliseconds, std::numeric_limits<Uint32>::max()));
    bool rumbled = detail::VibrateDevice(duration);
    forEachOpenController([&](SDL_GameController* pad) {
        // The rumble call stands before the "or", so an earlier success does not keep later pads
        // from vibrating.
        rumbled = SDL_GameControllerRumble(pad, 0xFFFF, 0xFFFF, duration) == 0 || rumbled;
    });
    return rumbled;
}

void Vibrator::Cancel() {
    detail::VibrateDevice(0);
    forEachOpenController([](SDL_GameController* pad) { SDL_GameControllerRumble(pad, 0, 0, 0); });
}

bool Vibrator::HasVibrator() const {
    bool any = detail::DeviceCanVibrate();
    forEachOpenController(
        [&](SDL_GameController* pad) { any = any || SDL_GameControllerHasRumble(pad) == SDL_TRUE; });
    return any;
}

}  // namespace engine::platform

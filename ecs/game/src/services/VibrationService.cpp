/*
 * Passes a vibration request, in milliseconds, to the platform's vibrator if the player's settings
 * allow it and a platform is present.
 */
#include <ecs/game/services/VibrationService.h>

#include <persistence/IPlayerSettingsService.h>

#include <engine/platform/Platform.h>

namespace doorzone {

void VibrationService::Vibrate(std::int64_t mlsec) {
    if (!_settings.GetData().vibration) {
        return;
    }
    if (engine::platform::Platform* platform = engine::platform::Platform::Current()) {
        platform->vibrator().Vibrate(mlsec);
    }
}

}  // namespace doorzone

#pragma once

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>

#include <cstdint>

namespace doorzone {

class IPlayerSettingsService;

// The gameplay's vibrator: asks the platform to vibrate only while the player's vibration setting is on.
class VibrationService : public engine::di::IInitializable {
  public:
    using InjectCtor = engine::di::Ctor<IPlayerSettingsService&>;

    explicit VibrationService(IPlayerSettingsService& settings) : _settings(settings) {}

    void Initialize() override {}

    // Vibrates for `mlsec` milliseconds when the setting is on; does nothing otherwise, or without a
    // running platform.
    void Vibrate(std::int64_t mlsec);

  private:
    IPlayerSettingsService& _settings;
};

}  // namespace doorzone

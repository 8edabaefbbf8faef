#pragma once

#include <persistence/JsonRecord.h>

namespace doorzone {

// The player's settings, stored in the file "playerSettings".
struct PlayerSettings {
    bool vibration = false;

    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

template <>
struct JsonRecord<PlayerSettings> {
    static constexpr auto Members() {
        return std::make_tuple(JsonMember("vibration", &PlayerSettings::vibration));
    }
};

// Designer-made default settings. The settings service does not consult them.
class IPlayerSettingsBase {
  public:
    virtual ~IPlayerSettingsBase() = default;
    virtual PlayerSettings DefaultSettings() const = 0;
};

class PlayerSettingsBase final : public IPlayerSettingsBase {
  public:
    explicit PlayerSettingsBase(PlayerSettings settings = {}) : playerSettings(settings) {}
    PlayerSettings DefaultSettings() const override { return playerSettings; }

    PlayerSettings playerSettings;
};

}  // namespace doorzone

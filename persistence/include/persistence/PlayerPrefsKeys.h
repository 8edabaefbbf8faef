#pragma once

#include <string>

namespace doorzone {

enum class PlayerPrefsKeys { MusicOn = 0, SoundFxOn = 1, VibrationOn = 2 };

struct PlayerPrefsKeysExtension {
    // The key text: the member's name in lower case ("musicon", "soundfxon", "vibrationon").
    static std::string Value(PlayerPrefsKeys key) {
        switch (key) {
            case PlayerPrefsKeys::MusicOn:
                return "musicon";
            case PlayerPrefsKeys::SoundFxOn:
                return "soundfxon";
            case PlayerPrefsKeys::VibrationOn:
                return "vibrationon";
        }
        return {};
    }
};

}  // namespace doorzone

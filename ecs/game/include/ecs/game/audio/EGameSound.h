#pragma once

#include <cstdint>

namespace doorzone {

// The moments of a ride that make a sound; each plays one effect clip through the audio service.
enum class EGameSound : std::uint8_t {
    Press,
    SideChange,
    PickUp,
    Springboard,
    Ramp,
    Crash,
    ScooterHit,
    Gate,
    Fireworks,
    Win,
    Fail,
};

// The effect clip of each sound, looked up under "Sound/Fx".
const char* ClipName(EGameSound sound);

// Clip names outside the effects: the interface click (under "Sound/Ui") and the two music loops
// (catalogue entries).
namespace GameClips {
inline constexpr const char* kUiClick = "click";
inline constexpr const char* kMenuMusic = "music";
inline constexpr const char* kLevelMusic = "level-music";
}  // namespace GameClips

}  // namespace doorzone

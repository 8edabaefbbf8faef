/*
 * Turns a sound's enum value into the clip name that GameSoundPlayer hands to the audio backend.
 * The returned pointers are string literals, so callers may keep them.
 */
#include <ecs/game/audio/EGameSound.h>

namespace doorzone {

const char* ClipName(EGameSound sound) {
    switch (sound) {
        case EGameSound::Press:
            return "press";
        case EGameSound::SideChange:
            return "side";
        case EGameSound::PickUp:
            return "coin";
        case EGameSound::Springboard:
            return "springboard";
        case EGameSound::Ramp:
            return "ramp";
        case EGameSound::Crash:
            return "crash";
        case EGameSound::ScooterHit:
            return "scooter";
        case EGameSound::Gate:
            return "gate";
        case EGameSound::Fireworks:
            return "fireworks";
        case EGameSound::Win:
            return "win";
        case EGameSound::Fail:
            return "fail";
    }
    // Reached only by a value outside the cases above; the result is still a valid C string, not
    // null.
    return "";
}

}  // namespace doorzone

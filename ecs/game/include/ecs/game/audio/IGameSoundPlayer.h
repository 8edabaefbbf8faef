#pragma once

#include <ecs/game/audio/EGameSound.h>

namespace doorzone {

// Where gameplay reports the moments that make a sound. Systems take it as an optional field, so a world
// without one stays silent.
class IGameSoundPlayer {
  public:
    virtual ~IGameSoundPlayer() = default;
    // Plays the sound's effect once (subject to the sound switch); never throws.
    virtual void Play(EGameSound sound) = 0;
};

// Plays `sound` when a player is bound; nothing when `player` is null.
inline void PlayGameSound(IGameSoundPlayer* player, EGameSound sound) {
    if (player != nullptr) {
        player->Play(sound);
    }
}

}  // namespace doorzone

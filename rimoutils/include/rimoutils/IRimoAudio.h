#pragma once

#include <string>

#include <engine/audio/AudioClip.h>

namespace RimoUtils {

// Music on one source, effect and interface sounds on another.
class IRimoAudio {
  public:
    virtual ~IRimoAudio() = default;
    // Puts track on the music source and starts it, when music is enabled.
    virtual void PlayMusic(engine::audio::AudioClipPtr track) = 0;
    virtual void StopMusic() = 0;
    // The engine's global audio pause: music holds, effect and interface sounds go on.
    virtual void PauseMusic() = 0;
    virtual void UnpauseMusic() = 0;
    // Plays "Sound/Fx/<clip>" once, overlapping, when sound effects are enabled.
    virtual void PlayFx(const std::string& clip) = 0;
    // Plays "Sound/Ui/<clip>" once, overlapping, when sound effects are enabled (no switch of its own).
    virtual void PlayUi(const std::string& clip) = 0;
    virtual void SetMusicVolume(float val) = 0;
    virtual void SetFxAndUiVolume(float val) = 0;
};

// The two sound switches, kept in the preferences "musicon" and "soundfxon" (1 or 0; missing means on).
class IRimoAudioSettings {
  public:
    virtual ~IRimoAudioSettings() = default;
    // Stores and flushes the switch. Turning music off leaves a playing track alone.
    virtual void SetMusicEnabled(bool enabled) = 0;
    virtual bool MusicEnabled() = 0;
    virtual void SetSoundFxEnabled(bool enabled) = 0;
    virtual bool SoundFxEnabled() = 0;
};

}  // namespace RimoUtils

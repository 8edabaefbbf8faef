#pragma once

#include <vector>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioDevice.h>
#include <engine/core/Behaviour.h>

namespace engine::audio {

// A sound emitter on a scene object. Plays its clip (Play, optionally looping) and any number of
// overlapping one-shots through the current AudioSystem. Disabling or destroying it stops its sounds.
// Without an AudioSystem every call is silent (one warning is logged per process).
class AudioSource : public core::Behaviour {
  public:
    const AudioClipPtr& clip() const { return clip_; }
    // Sets the clip for Play; does not stop what is playing.
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }

    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to this source's playing sounds.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // Playback speed factor, clamped to 0.01..4; takes effect at the next Play or PlayOneShot.
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    // Silences this source's sounds (they keep running) until unmuted.
    void SetMute(bool mute);
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    // A source that ignores the listener pause keeps playing while AudioListener is paused.
    void SetIgnoreListenerPause(bool ignore);

    // Starts the clip from its beginning, replacing what Play started before (one-shots go on). No clip or
    // an inactive source: nothing happens.
    void Play();
    // Plays `clip` once over whatever is playing, at volume() × volumeScale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds and resumes the clip started by Play.
    void Pause();
    void UnPause();
    // True while the clip started by Play or any one-shot is playing (paused counts as playing).
    bool isPlaying() const;

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float gain() const { return mute_ ? 0.0f : volume_; }
    void prune();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool ignoreListenerPause_ = false;
    VoiceId main_ = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine::audio

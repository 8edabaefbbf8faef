#pragma once

#include <unordered_map>

#include <engine/audio/AudioDevice.h>

namespace engine::audio {

// Silent device for headless runs and machines without sound. Voices keep their real length: a voice is
// playing until its clip's duration (divided by pitch) has passed in Update time, unpaused; loops never end.
class NullAudioDevice : public AudioDevice {
  public:
    std::string_view name() const override { return "null"; }
    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double unscaledDeltaTime) override;

    // Voices currently playing (paused ones included).
    std::size_t voiceCount() const { return voices_.size(); }
    // Volume and paused state of a playing voice, for tests; -1 / false for an unknown one.
    float volumeOf(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;

  private:
    struct Voice {
        double remaining;  // seconds of playback left; ignored for loops
        float volume;
        bool loop;
        bool paused;
    };
    std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace engine::audio

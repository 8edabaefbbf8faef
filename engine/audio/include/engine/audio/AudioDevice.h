#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <engine/audio/AudioClip.h>

namespace engine::audio {

// Handle of one playing sound; 0 is "none". Unique in the process, so a handle kept across a change of
// device can never address someone else's sound.
using VoiceId = std::uint32_t;

// A fresh voice handle for a device to hand out. Thread-safe.
VoiceId NextVoiceId();

// What to start: the clip and how it plays. `source` and `oneShot` only describe the request (recorded by
// the recording device, shown in logs).
struct VoiceRequest {
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1, already including every gain above the voice
    float pitch = 1.0f;   // playback speed factor, > 0
    bool loop = false;
    bool paused = false;  // start held at the first sample
    std::string source;
    bool oneShot = false;
};

// Where sounds go. Main thread only. Operations on an unknown or finished voice do nothing.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Short name for logs ("sdl-mixer", "null", "recording").
    virtual std::string_view name() const = 0;
    // Starts a voice; returns 0 (and logs) when it cannot be started.
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // True from Play until the voice ends (never for a loop) or is stopped; a paused voice is playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Called once per frame with the real (unscaled) frame time: lets devices without a clock advance.
    virtual void Update(double unscaledDeltaTime) { static_cast<void>(unscaledDeltaTime); }
};

// The device a run should use: headless runs get a recording device (silent, remembers what played);
// otherwise SDL_mixer on the default output, falling back to the null device with one logged warning when
// there is no usable audio output. Never fails.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless);

}  // namespace engine::audio

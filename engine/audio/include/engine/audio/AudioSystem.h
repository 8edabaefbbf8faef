#pragma once

#include <memory>
#include <unordered_map>

#include <engine/audio/AudioDevice.h>

namespace engine::core {
class Engine;
}

namespace engine::audio {

// The run's audio: one device, the global listener pause and master volume, and the bookkeeping of every
// voice that sources started. At most one exists at a time; sources find it through Current(). Main thread
// only.
class AudioSystem {
  public:
    // Takes the device (null picks the null device). With an engine, the device advances once per frame
    // and the system detaches itself from the engine when destroyed.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    AudioSystem(core::Engine& engine, std::unique_ptr<AudioDevice> device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live system, or null when none was made.
    static AudioSystem* Current();

    AudioDevice& device() { return *device_; }

    // Global pause: holds every voice except those started by sources that ignore it.
    void SetListenerPause(bool paused);
    bool listenerPause() const { return listenerPause_; }
    // Gain applied over every voice, 0..1 (0 silences the run without stopping anything).
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // Voice bookkeeping used by sources. `volume` is the voice's own gain before the master volume.
    VoiceId StartVoice(VoiceRequest request, bool ignoresListenerPause);
    void StopVoice(VoiceId voice);
    void SetVoiceVolume(VoiceId voice, float volume);
    // The voice's own pause (a source's Pause/UnPause), combined with the listener pause.
    void SetVoicePaused(VoiceId voice, bool paused);
    void SetVoiceIgnoresListenerPause(VoiceId voice, bool ignores);
    bool IsVoicePlaying(VoiceId voice) const;

    // Advances the device and forgets voices that ended. Called each frame when made with an engine.
    void Update(double unscaledDeltaTime);

  private:
    struct Voice {
        float volume;
        bool paused;
        bool ignoresListenerPause;
    };
    bool effectivePause(const Voice& voice) const;
    void attach(core::Engine& engine);

    std::unique_ptr<AudioDevice> device_;
    std::unordered_map<VoiceId, Voice> voices_;
    bool listenerPause_ = false;
    float masterVolume_ = 1.0f;
    core::Engine* engine_ = nullptr;
    std::uint64_t hook_ = 0;
};

// The global listener pause, as game code spells it.
struct AudioListener {
    // Pauses or resumes every source that does not ignore the listener pause. Without an audio system this
    // does nothing.
    static void SetPause(bool paused);
    static bool pause();
};

}  // namespace engine::audio

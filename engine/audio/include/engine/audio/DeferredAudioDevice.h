#pragma once

#include <functional>
#include <memory>

#include <engine/audio/AudioDevice.h>

namespace engine::audio {

// Stands in for a device that is slow to open (the sound output: probing the drivers takes tens of
// milliseconds) until Open() or the first sound, so a run can show its first frame before the output is
// there. Until then no voice exists, so stopping, pausing or asking about one does nothing. Main thread only.
class DeferredAudioDevice final : public AudioDevice {
  public:
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;

    // `open` runs once, on the main thread; a null result (or a throw, logged) falls back to the null device.
    explicit DeferredAudioDevice(Opener open);

    // Opens the device now; later calls do nothing.
    void Open();
    bool opened() const { return device_ != nullptr; }
    // The opened device, or null before Open.
    AudioDevice* openedDevice() const { return device_.get(); }

    // The opened device's name; "deferred" before.
    std::string_view name() const override;
    // Opens the device first when needed.
    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double unscaledDeltaTime) override;

  private:
    Opener open_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine::audio

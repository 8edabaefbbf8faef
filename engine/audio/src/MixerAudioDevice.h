#pragma once

#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <engine/audio/AudioDevice.h>

#include "MixerApi.h"

namespace engine::audio {

// SDL_mixer on the default output. Each voice is a mixer channel; clips are converted to the output format
// (and resampled for pitch) on first play and cached while the clip lives.
class MixerAudioDevice : public AudioDevice {
  public:
    // Opens the output; on failure returns null and puts the reason in `error`.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    std::string_view name() const override { return "sdl-mixer"; }
    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double unscaledDeltaTime) override;

  private:
    MixerAudioDevice(const detail::MixerApi& mix, int frequency, int channels, bool ownsSubsystem);

    struct Chunk {
        std::vector<float> pcm;
        Mix_Chunk* chunk = nullptr;
        std::weak_ptr<const AudioClip> clip;
    };
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };
    Chunk* chunkFor(const AudioClipPtr& clip, float pitch);
    int freeChannel();
    const Voice* live(VoiceId voice) const;

    const detail::MixerApi& mix_;
    int frequency_;
    int channels_;
    bool ownsSubsystem_;
    std::map<std::pair<std::uint64_t, int>, std::unique_ptr<Chunk>> chunks_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
};

}  // namespace engine::audio

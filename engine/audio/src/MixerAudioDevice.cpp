/*
 * Plays voices through SDL_mixer channels. Play converts a clip to the output format, or reuses a
 * cached conversion, picks an idle channel and records which voice owns it. Channels get reused,
 * so later calls go through live(), which checks that the voice still holds its channel. Update
 * drops finished voices and then conversions whose clip is gone. OpenAudioDevice chooses between
 * this device, a recording one for headless runs and a silent one when no output opens.
 */
#include "MixerAudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include <engine/audio/NullAudioDevice.h>
#include <engine/audio/RecordingAudioDevice.h>
#include <engine/core/Log.h>

namespace engine::audio {
namespace {

constexpr int kInitialChannels = 16;
// Doubling from the initial 16 gives 32, 64, 128 and then this limit.
constexpr int kMaxChannels = 256;

// Maps 0..1 onto the mixer's integer scale, whose maximum is 128: 0.5 becomes 64, and anything
// above 1 stays at 128.
int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Pitch as an integer key, so near-equal pitches share one converted chunk.
int pitchKey(float pitch) {
    // Thousandths of a pitch unit: 1.0 and 1.0004 both give 1000, while 1.001 gives 1001.
    return static_cast<int>(std::lround(pitch * 1000.0f));
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    const detail::MixerApi* mix = detail::MixerApi::Load(error);
    if (mix == nullptr) {
        return nullptr;
    }
    // The audio subsystem is shut down later only if it was started here; otherwise other code in
    // the process may still be using it.
    const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Ask for float stereo at 48 kHz and let SDL convert to whatever the hardware takes.
    if (mix->openAudioDevice(48000, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        error = SDL_GetError();
        if (ownsSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Conversion relies on the format read back from the mixer, not on the one requested.
    mix->querySpec(&frequency, &format, &channels);
    mix->allocateChannels(kInitialChannels);
    // SDL_mixer marks a paused channel with the tick count, so a pause in the first millisecond after SDL
    // starts would be silently ignored.
    while (SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(*mix, frequency, channels, ownsSubsystem));
}

MixerAudioDevice::MixerAudioDevice(const detail::MixerApi& mix, int frequency, int channels,
                                   bool ownsSubsystem)
    : mix_(mix),
      frequency_(frequency),
      channels_(channels),
      ownsSubsystem_(ownsSubsystem),
      channelOwner_(kInitialChannels, 0) {}

MixerAudioDevice::~MixerAudioDevice() {
    // Order matters: halt every channel so nothing reads the samples, free the chunks, then close
    // the mixer. The sample buffers themselves go when chunks_ is destroyed after this body.
    mix_.haltChannel(-1);
    for (auto& [key, chunk] : chunks_) {
        mix_.freeChunk(chunk->chunk);
    }
    mix_.closeAudio();
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

MixerAudioDevice::Chunk* MixerAudioDevice::chunkFor(const AudioClipPtr& clip, float pitch) {
    const auto key = std::make_pair(clip->id(), pitchKey(pitch));
    if (auto it = chunks_.find(key); it != chunks_.end()) {
        return it->second.get();
    }
    // Linear resampling to the output rate, slowed or sped up by pitch.
    const double step = static_cast<double>(clip->sampleRate()) * pitch / frequency_;
    const auto inFrames = clip->frames();
    // Stops at the last output frame that still falls inside the input. Five frames at 24 kHz,
    // pitch 1, for a 48 kHz output give step 0.5 and floor(4 / 0.5) + 1 = 9 frames, the last at
    // position 4. Play has already turned away clips with no frames.
    const auto outFrames =
        static_cast<std::int64_t>(std::floor(static_cast<double>(inFrames - 1) / step)) + 1;
    auto chunk = std::make_unique<Chunk>();
    // Held weakly, so the cache does not keep a clip alive and Update can tell when it has gone.
    chunk->clip = clip;
    chunk->pcm.resize(static_cast<std::size_t>(outFrames) * static_cast<std::size_t>(channels_));
    const auto& in = clip->samples();
    const int inChannels = clip->channels();
    for (std::int64_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * step;
        const auto i0 = static_cast<std::int64_t>(pos);
        // The last input frame has no successor, so it is blended with itself.
        const auto i1 = std::min(i0 + 1, inFrames - 1);
        const auto t = static_cast<float>(pos - static_cast<double>(i0));
        for (int c = 0; c < channels_; ++c) {
            // A mono clip feeds its one channel to every output channel; input channels beyond the
            // output count are dropped.
            const int source = std::min(c, inChannels - 1);
            const float a = in[static_cast<std::size_t>(i0 * inChannels + source)];
            const float b = in[static_cast<std::size_t>(i1 * inChannels + source)];
            chunk->pcm[static_cast<std::size_t>(f * channels_ + c)] = a + (b - a) * t;
        }
    }
    // The mixer chunk points into pcm without copying it, so the vector must not be resized or
    // freed while the chunk exists.
    chunk->chunk = mix_.quickLoadRaw(reinterpret_cast<Uint8*>(chunk->pcm.data()),
                                     static_cast<Uint32>(chunk->pcm.size() * sizeof(float)));
    if (chunk->chunk == nullptr) {
        core::Log().error("Cannot prepare audio clip '{}': {}", clip->name(), SDL_GetError());
        return nullptr;
    }
    return chunks_.emplace(key, std::move(chunk)).first->second.get();
}

int MixerAudioDevice::freeChannel() {
    const int count = static_cast<int>(channelOwner_.size());
    for (int ch = 0; ch < count; ++ch) {
        // Mix_Playing also counts paused channels as playing, so a paused voice keeps its channel.
        if (mix_.playing(ch) == 0) {
            return ch;
        }
    }
    if (count >= kMaxChannels) {
        return -1;
    }
    const int grown = std::min(count * 2, kMaxChannels);
    mix_.allocateChannels(grown);
    channelOwner_.resize(static_cast<std::size_t>(grown), 0);
    // The old count is the index of the first new channel: with 16 busy, the pool grows to 32 and
    // channel 16 is returned.
    return count;
}

VoiceId MixerAudioDevice::Play(const VoiceRequest& request) {
    if (request.clip == nullptr || request.clip->frames() == 0) {
        return 0;
    }
    // The floor keeps the resampling step above zero, since chunkFor divides by it.
    Chunk* chunk = chunkFor(request.clip, std::max(request.pitch, 0.01f));
    if (chunk == nullptr) {
        return 0;
    }
    const int channel = freeChannel();
    if (channel < 0) {
        core::Log().warn("All {} audio channels are busy; '{}' was not played", kMaxChannels,
                         request.clip->name());
        return 0;
    }
    // A voice that starts paused must not leak its first samples: start it silent, hold it, then set its
    // gain.
    mix_.volume(channel, request.paused ? 0 : toMixerVolume(request.volume));
    // A loop count of -1 repeats until halted and 0 plays once; the final -1 sets no time limit.
    if (mix_.playChannelTimed(channel, chunk->chunk, request.loop ? -1 : 0, -1) < 0) {
        core::Log().error("Cannot play audio clip '{}': {}", request.clip->name(), SDL_GetError());
        return 0;
    }
    if (request.paused) {
        mix_.pause(channel);
        mix_.volume(channel, toMixerVolume(request.volume));
    }
    const VoiceId id = NextVoiceId();
    voices_[id] = Voice{channel, chunk->chunk};
    // Taking over the slot also makes any earlier voice on this channel fail the owner test in
    // live().
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    return id;
}

// A voice is live while it owns its channel, the channel is playing and the channel still holds
// its chunk. If voice 7 ended on channel 3 and voice 9 now plays there, the owner is 9, so a late
// Stop for 7 cannot cut off 9.
const MixerAudioDevice::Voice* MixerAudioDevice::live(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return nullptr;
    }
    const Voice& v = it->second;
    if (channelOwner_[static_cast<std::size_t>(v.channel)] != voice || mix_.playing(v.channel) == 0 ||
        mix_.getChunk(v.channel) != v.chunk) {
        return nullptr;
    }
    return &v;
}

void MixerAudioDevice::Stop(VoiceId voice) {
    if (const Voice* v = live(voice)) {
        mix_.haltChannel(v->channel);
        channelOwner_[static_cast<std::size_t>(v->channel)] = 0;
    }
    voices_.erase(voice);
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (const Voice* v = live(voice)) {
        mix_.volume(v->channel, toMixerVolume(volume));
    }
}

void MixerAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (const Voice* v = live(voice)) {
        if (paused) {
            mix_.pause(v->channel);
        } else {
            mix_.resume(v->channel);
        }
    }
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
    return live(voice) != nullptr;
}

void MixerAudioDevice::Update(double) {
    // Finished voices go first, so the in-use test below does not hold on to a chunk for a voice
    // that has ended.
    std::erase_if(voices_, [&](const auto& entry) { return live(entry.first) == nullptr; });
    std::erase_if(chunks_, [&](const auto& entry) {
        const Chunk& chunk = *entry.second;
        if (!chunk.clip.expired()) {
            return false;
        }
        const bool inUse = std::any_of(voices_.begin(), voices_.end(),
                                       [&](const auto& v) { return v.second.chunk == chunk.chunk; });
        // The clip is gone but its sound is still playing from pcm, so the chunk waits for a later
        // Update.
        if (inUse) {
            return false;
        }
        // Freed while pcm still exists; erasing the entry then releases the samples.
        mix_.freeChunk(chunk.chunk);
        return true;
    });
}

std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless) {
    if (headless) {
        core::Log().info("Audio: headless run, sounds are recorded, not played");
        return std::make_unique<RecordingAudioDevice>();
    }
    std::string error;
    if (auto device = MixerAudioDevice::Open(error)) {
        return device;
    }
    static bool warned = false;
    if (!warned) {
        warned = true;
        core::Log().warn("Audio: no usable audio output ({}); the game runs without sound", error);
    }
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine::audio

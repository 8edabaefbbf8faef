/*
 * Turns WAV and Ogg Vorbis data into clips of interleaved floats with one or two channels. Load
 * and LoadResource fetch the bytes, Decode picks a decoder by the leading bytes, and both decoders
 * finish in FromSamples, which checks the format and creates the clip. The sample rate is kept as
 * found. Failures are logged and give null, and a failed load logs twice: the reason from Decode,
 * then the path or resource name.
 */
#include <engine/audio/AudioClip.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/core/Resources.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine::audio {
namespace {

// Shared by all threads that make clips. Relaxed order is enough because only uniqueness matters,
// not the order of other memory accesses.
std::atomic<std::uint64_t> nextClipId{1};

// The size is tested first, so short input gives false and memcmp never reads past the end.
bool hasPrefix(std::span<const std::uint8_t> bytes, const char* tag, std::size_t offset = 0) {
    const std::size_t n = std::strlen(tag);
    return bytes.size() >= offset + n && std::memcmp(bytes.data() + offset, tag, n) == 0;
}

// SDL parses the file and converts the samples to native floats in a work buffer. The raw buffer
// belongs to SDL and must be released with SDL_FreeWAV on each path after loading.
std::shared_ptr<AudioClip> decodeWav(std::string name, std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 rawLength = 0;
    // The argument 1 makes SDL close the stream, even when loading fails.
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &raw, &rawLength) == nullptr) {
        core::Log().error("Cannot decode WAV audio '{}': {}", name, SDL_GetError());
        return nullptr;
    }
    // Mono stays mono; anything wider is converted to stereo by SDL. Source and target rate are
    // both spec.freq, so nothing is resampled.
    const int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), spec.freq) < 0) {
        core::Log().error("Cannot convert WAV audio '{}': {}", name, SDL_GetError());
        SDL_FreeWAV(raw);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, len times
    // len_mult, and not just the input.
    std::vector<std::uint8_t> work(static_cast<std::size_t>(rawLength) *
                                   static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), raw, rawLength);
    SDL_FreeWAV(raw);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(rawLength);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) {
        core::Log().error("Cannot convert WAV audio '{}': {}", name, SDL_GetError());
        return nullptr;
    }
    // len_cvt is only filled in by a conversion; data already in the target format keeps its
    // length. For example, 1000 bytes of 16-bit mono become 2000 bytes, or 500 floats.
    const auto byteCount = static_cast<std::size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len);
    std::vector<float> samples(byteCount / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return AudioClip::FromSamples(std::move(name), std::move(samples), channels, spec.freq);
}

// Decodes the whole stream to 16-bit samples, then scales them to floats. The decoder allocates
// the buffer with malloc, so it is released with free.
std::shared_ptr<AudioClip> decodeOgg(std::string name, std::span<const std::uint8_t> bytes) {
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || decoded == nullptr || channels <= 0) {
        core::Log().error("Cannot decode OGG audio '{}': not a valid Ogg Vorbis stream", name);
        std::free(decoded);
        return nullptr;
    }
    const int outChannels = channels >= 2 ? 2 : 1;
    // Channels past the second are dropped, not mixed in. With six input channels, frame 2 channel
    // 1 is read from index 13 and written to index 5.
    std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(outChannels));
    for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f) {
        for (int c = 0; c < outChannels; ++c) {
            const auto in = f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c);
            // Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just below 1.
            samples[f * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] =
                static_cast<float>(decoded[in]) / 32768.0f;
        }
    }
    std::free(decoded);
    return AudioClip::FromSamples(std::move(name), std::move(samples), outChannels, rate);
}

// File name without folder and last extension: "Sound/Fx/coin.wav" gives "coin". A name whose only
// dot comes first, such as ".wav", is kept whole.
std::string stem(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = base.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

}  // namespace

// Checks nothing itself; frames() and length() divide by the channel count and the rate, so clips
// should come from FromSamples.
AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(interleaved)),
      channels_(channels),
      sampleRate_(sampleRate),
      id_(nextClipId.fetch_add(1, std::memory_order_relaxed)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        core::Log().error("Audio clip '{}' needs 1 or 2 channels, not {}", name, channels);
        return nullptr;
    }
    if (sampleRate <= 0) {
        core::Log().error("Audio clip '{}' needs a positive sample rate, not {}", name, sampleRate);
        return nullptr;
    }
    // Five stereo samples become four, so that each frame has a sample for both channels.
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<std::size_t>(channels));
    return std::make_shared<AudioClip>(std::move(name), std::move(interleaved), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes) {
    // In a RIFF file, bytes 4 to 7 hold a size, so the form type is looked for at offset 8.
    if (hasPrefix(bytes, "RIFF") && hasPrefix(bytes, "WAVE", 8)) {
        return decodeWav(std::move(name), bytes);
    }
    if (hasPrefix(bytes, "OggS")) {
        return decodeOgg(std::move(name), bytes);
    }
    core::Log().error("Cannot decode audio '{}': neither WAV nor Ogg Vorbis", name);
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        core::Log().error("Cannot open audio file '{}'", filePath);
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        core::Log().error("Cannot read audio file '{}'", filePath);
        return nullptr;
    }
    auto clip = Decode(stem(filePath), bytes);
    if (clip == nullptr) {
        core::Log().error("Audio file '{}' was not loaded", filePath);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path) {
    core::Engine* engine = core::Engine::TryCurrent();
    if (engine == nullptr) {
        core::Log().error("Cannot load audio resource '{}': no engine is running", path);
        return nullptr;
    }
    const core::Resources& resources = engine->resources();
    // The path as given is tried first, then .wav before .ogg. The first one that exists decides:
    // if "coin.wav" cannot be decoded, the result is null and "coin.ogg" is not tried.
    for (const char* extension : {"", ".wav", ".ogg"}) {
        const std::string candidate = path + extension;
        if (!resources.Exists(candidate)) {
            continue;
        }
        const auto bytes = resources.ReadBytes(candidate);
        auto clip = bytes ? Decode(stem(candidate), *bytes) : nullptr;
        if (clip == nullptr) {
            core::Log().error("Audio resource '{}' was not loaded", candidate);
        }
        return clip;
    }
    return nullptr;
}

}  // namespace engine::audio

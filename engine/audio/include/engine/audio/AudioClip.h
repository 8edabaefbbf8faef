#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

// Decoded sound: interleaved 32-bit float samples in -1..1 at the clip's own rate and channel count.
// Immutable once made, so devices may share and cache it freely.
class AudioClip {
  public:
    // A clip from samples made in code (procedural sounds). Channels must be 1 or 2 and the rate positive;
    // otherwise logs why and returns null. Samples beyond the last whole frame are dropped.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int sampleRate);
    // Decodes a WAV or OGG file from disk; logs the path and reason and returns null when it cannot.
    static std::shared_ptr<AudioClip> Load(const std::string& filePath);
    // Decodes WAV or OGG bytes (format found from the content); `name` is used for the clip and for errors.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes);
    // Loads from the game's resources by path without extension ("Sound/Fx/coin" finds "coin.wav" or
    // "coin.ogg"; a path with its extension is taken as it stands). Returns null silently when no such
    // resource exists; logs and returns null when one exists but cannot be decoded.
    static std::shared_ptr<AudioClip> LoadResource(const std::string& path);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Number of sample frames (one sample per channel each).
    std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
    // Duration in seconds.
    double length() const { return static_cast<double>(frames()) / sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    // Unique per clip made in this process; devices key their caches on it.
    std::uint64_t id() const { return id_; }

    AudioClip(std::string name, std::vector<float> interleaved, int channels, int sampleRate);

  private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine::audio

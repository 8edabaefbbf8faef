#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <engine/audio/NullAudioDevice.h>

namespace engine::audio {

// One started sound, as the recording device saw it.
struct PlayRecord {
    std::string clip;    // clip name
    std::string source;  // name of the object whose source played it
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    bool startedPaused = false;
    std::int64_t frame = 0;  // engine frame count at the call (0 without an engine)
    double time = 0.0;       // engine (scaled) time at the call
    VoiceId voice = 0;
};

// A silent device that remembers every sound started, in order, so tests can check what played, when and
// how loud. Behaves as the null device otherwise.
class RecordingAudioDevice : public NullAudioDevice {
  public:
    std::string_view name() const override { return "recording"; }
    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;

    // At least the last kKeptRecords plays and stops are kept; older ones are dropped in batches, so that a
    // long headless run (a soak of hundreds of levels) does not grow without bound.
    static constexpr std::size_t kKeptRecords = 4096;

    const std::vector<PlayRecord>& plays() const { return plays_; }
    // Voices stopped by request (not those that ended by themselves), in order.
    const std::vector<VoiceId>& stops() const { return stops_; }
    // How many times the named clip was started.
    std::size_t CountPlays(std::string_view clip) const;
    void Clear();

  private:
    std::vector<PlayRecord> plays_;
    std::vector<VoiceId> stops_;
};

}  // namespace engine::audio

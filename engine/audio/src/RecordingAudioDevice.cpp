/*
 * Keeps a log of plays and stops on top of the silent device's simulated playback, so a run
 * without sound can be inspected afterwards. The logs are bounded, and frame and time stamps come
 * from the engine clock.
 */
#include <engine/audio/RecordingAudioDevice.h>

#include <algorithm>

#include <engine/core/Time.h>

namespace engine::audio {

namespace {

template <class T>
void DropOldest(std::vector<T>& records) {
    // Trimming in blocks avoids shifting the vector on every append: with a limit of K, the record
    // that makes 2K removes the oldest K and leaves K.
    if (records.size() >= 2 * RecordingAudioDevice::kKeptRecords) {
        records.erase(records.begin(),
                      records.begin() + static_cast<std::ptrdiff_t>(RecordingAudioDevice::kKeptRecords));
    }
}

}  // namespace

VoiceId RecordingAudioDevice::Play(const VoiceRequest& request) {
    const VoiceId voice = NullAudioDevice::Play(request);
    if (voice == 0) {
        return voice;
    }
    PlayRecord record;
    record.clip = request.clip->name();
    record.source = request.source;
    record.volume = request.volume;
    record.pitch = request.pitch;
    record.loop = request.loop;
    record.oneShot = request.oneShot;
    record.startedPaused = request.paused;
    record.voice = voice;
    record.frame = core::Time::frameCount();
    record.time = core::Time::timeAsDouble();
    plays_.push_back(std::move(record));
    DropOldest(plays_);
    return voice;
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    // Tested before the base class erases the voice; stopping one that already ended is not
    // logged.
    if (IsPlaying(voice)) {
        stops_.push_back(voice);
        DropOldest(stops_);
    }
    NullAudioDevice::Stop(voice);
}

// Counts only records still held, so plays trimmed by DropOldest or removed by Clear are not
// included.
std::size_t RecordingAudioDevice::CountPlays(std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

void RecordingAudioDevice::Clear() {
    plays_.clear();
    stops_.clear();
}

}  // namespace engine::audio

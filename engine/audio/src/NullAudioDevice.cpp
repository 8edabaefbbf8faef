/*
 * Simulates playback without sound: each voice is a countdown that Update shortens, so callers see
 * sounds end about when they would if heard. Volume and pause state are stored and can be read
 * back.
 */
#include <engine/audio/NullAudioDevice.h>

#include <algorithm>
#include <iterator>

namespace engine::audio {

VoiceId NullAudioDevice::Play(const VoiceRequest& request) {
    if (request.clip == nullptr) {
        return 0;
    }
    const double pitch = std::max(request.pitch, 0.01f);
    const VoiceId id = NextVoiceId();
    // Pitch shortens or stretches the countdown: a length of 3 at pitch 1.5 leaves 2. The floor
    // above prevents division by zero.
    voices_.emplace(id, Voice{request.clip->length() / pitch, request.volume, request.loop, request.paused});
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
    }
}

void NullAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = paused;
    }
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    return voices_.contains(voice);
}

void NullAudioDevice::Update(double unscaledDeltaTime) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Looping voices never run down and last until stopped; paused ones keep their remaining
        // time.
        if (!v.loop && !v.paused) {
            v.remaining -= unscaledDeltaTime;
        }
        // Erasing invalidates the iterator, so the loop continues from the one erase returns.
        it = !v.loop && v.remaining <= 0.0 ? voices_.erase(it) : std::next(it);
    }
}

float NullAudioDevice::volumeOf(VoiceId voice) const {
    const auto it = voices_.find(voice);
    // -1 marks an unknown voice, which 0 could not, as a silent voice has that volume.
    return it == voices_.end() ? -1.0f : it->second.volume;
}

bool NullAudioDevice::isPaused(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

}  // namespace engine::audio

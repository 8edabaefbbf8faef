#include <engine/audio/AudioDevice.h>

#include <atomic>

namespace engine::audio {

VoiceId NextVoiceId() {
    static std::atomic<VoiceId> next{1};
    VoiceId id = next.fetch_add(1, std::memory_order_relaxed);
    // After wrapping around, skip the "none" value.
    return id != 0 ? id : next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::audio

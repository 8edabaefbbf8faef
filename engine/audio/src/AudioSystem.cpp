/*
 * Tracks the voices that sources start and turns their settings into device calls. For each voice
 * it keeps the requested volume and pause flag, then sends the device that volume times the master
 * volume, and a pause state merged with the listener's. Sources reach the system through
 * Current(). A per-frame Update, hooked into the engine when one is given, forgets voices the
 * device has finished.
 */
#include <engine/audio/AudioSystem.h>

#include <algorithm>

#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/core/Log.h>

namespace engine::audio {
namespace {

AudioSystem* current = nullptr;

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {
    if (current != nullptr) {
        core::Log().error("A second audio system was made; the newest one is used");
    }
    current = this;
}

AudioSystem::AudioSystem(core::Engine& engine, std::unique_ptr<AudioDevice> device)
    : AudioSystem(std::move(device)) {
    attach(engine);
}

AudioSystem::~AudioSystem() {
    // The hook captures this object, so it has to go first. The comparison avoids calling into an
    // engine that is no longer the current one.
    if (engine_ != nullptr && core::Engine::TryCurrent() == engine_) {
        engine_->RemoveFrameHook(hook_);
    }
    for (const auto& [voice, state] : voices_) {
        device_->Stop(voice);
    }
    // An older system destroyed after a newer one was made must leave the newer one in place.
    if (current == this) {
        current = nullptr;
    }
}

void AudioSystem::attach(core::Engine& engine) {
    engine_ = &engine;
    // Late in the frame, so voices started this frame are already known when finished ones are pruned.
    hook_ = engine.AddFrameHook(core::FrameStage::LateUpdate,
                                [this] { Update(static_cast<double>(engine_->clock().unscaledDeltaTime)); });
}

AudioSystem* AudioSystem::Current() {
    return current;
}

// There are two independent reasons to pause. Keeping them apart means that lifting the listener
// pause does not resume a voice that was paused on its own.
bool AudioSystem::effectivePause(const Voice& voice) const {
    return voice.paused || (listenerPause_ && !voice.ignoresListenerPause);
}

void AudioSystem::SetListenerPause(bool paused) {
    if (listenerPause_ == paused) {
        return;
    }
    listenerPause_ = paused;
    for (const auto& [id, voice] : voices_) {
        device_->SetPaused(id, effectivePause(voice));
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [id, voice] : voices_) {
        device_->SetVolume(id, voice.volume * masterVolume_);
    }
}

VoiceId AudioSystem::StartVoice(VoiceRequest request, bool ignoresListenerPause) {
    // Copied before the request is scaled, so the table holds the source's own volume: 0.8 under a
    // master of 0.5 is stored as 0.8 and played at 0.4, and a later master of 1 brings back 0.8.
    const Voice voice{request.volume, request.paused, ignoresListenerPause};
    request.volume *= masterVolume_;
    request.paused = effectivePause(voice);
    const VoiceId id = device_->Play(request);
    if (id != 0) {
        voices_[id] = voice;
    }
    return id;
}

void AudioSystem::StopVoice(VoiceId voice) {
    // Id 0 and forgotten voices are not in the table, so stopping them does nothing.
    if (voices_.erase(voice) > 0) {
        device_->Stop(voice);
    }
}

void AudioSystem::SetVoiceVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
        device_->SetVolume(voice, volume * masterVolume_);
    }
}

void AudioSystem::SetVoicePaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = paused;
        device_->SetPaused(voice, effectivePause(it->second));
    }
}

void AudioSystem::SetVoiceIgnoresListenerPause(VoiceId voice, bool ignores) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.ignoresListenerPause = ignores;
        device_->SetPaused(voice, effectivePause(it->second));
    }
}

bool AudioSystem::IsVoicePlaying(VoiceId voice) const {
    return voices_.contains(voice) && device_->IsPlaying(voice);
}

void AudioSystem::Update(double unscaledDeltaTime) {
    // The device advances first, so voices that end in this step are dropped in the same pass.
    device_->Update(unscaledDeltaTime);
    std::erase_if(voices_, [&](const auto& entry) { return !device_->IsPlaying(entry.first); });
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* audio = AudioSystem::Current()) {
        audio->SetListenerPause(paused);
    }
}

bool AudioListener::pause() {
    const AudioSystem* audio = AudioSystem::Current();
    return audio != nullptr && audio->listenerPause();
}

}  // namespace engine::audio

/*
 * Puts off opening the real audio device until the first Play or an explicit Open, then forwards
 * calls to it. If opening fails, a NullAudioDevice takes its place, so device_ is never null after
 * Open returns.
 */
#include <engine/audio/DeferredAudioDevice.h>

#include <exception>
#include <utility>

#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Log.h>

namespace engine::audio {

DeferredAudioDevice::DeferredAudioDevice(Opener open) : open_(std::move(open)) {}

void DeferredAudioDevice::Open() {
    if (device_ != nullptr) {
        return;
    }
    try {
        // A missing opener, a null result and a standard exception all end in the same fallback
        // below.
        device_ = open_ ? open_() : nullptr;
    } catch (const std::exception& e) {
        core::Log().error("[DeferredAudioDevice] Cannot open the audio device: {}", e.what());
    }
    if (device_ == nullptr) {
        device_ = std::make_unique<NullAudioDevice>();
    }
    // Not needed again, since device_ is now set; this also releases whatever the opener captured.
    open_ = nullptr;
}

std::string_view DeferredAudioDevice::name() const {
    return device_ != nullptr ? device_->name() : "deferred";
}

VoiceId DeferredAudioDevice::Play(const VoiceRequest& request) {
    Open();
    return device_->Play(request);
}

void DeferredAudioDevice::Stop(VoiceId voice) {
    if (device_ != nullptr) {
        // Until a device exists no voice id has been handed out, so skipping the call loses
        // nothing.
        device_->Stop(voice);
    }
}

void DeferredAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (device_ != nullptr) {
        device_->SetVolume(voice, volume);
    }
}

void DeferredAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (device_ != nullptr) {
        device_->SetPaused(voice, paused);
    }
}

bool DeferredAudioDevice::IsPlaying(VoiceId voice) const {
    return device_ != nullptr && device_->IsPlaying(voice);
}

void DeferredAudioDevice::Update(double unscaledDeltaTime) {
    if (device_ != nullptr) {
        device_->Update(unscaledDeltaTime);
    }
}

}  // namespace engine::audio

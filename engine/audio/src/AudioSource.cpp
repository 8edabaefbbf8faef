/*
 * Plays clips for a game object through the current AudioSystem, holding voice ids rather than the
 * sounds themselves. Play replaces the one main voice, while one-shots overlap in a list that is
 * pruned before a new one is added. Volume and listener-pause changes are pushed to voices already
 * started; pitch is read when a voice starts. Disabling or destroying the source stops its voices.
 */
#include <engine/audio/AudioSource.h>

#include <algorithm>

#include <engine/audio/AudioSystem.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

namespace engine::audio {
namespace {

AudioSystem* audioSystem() {
    AudioSystem* audio = AudioSystem::Current();
    static bool warned = false;
    // The static flag outlives the call, so many silent sources log this once rather than once per
    // sound.
    if (audio == nullptr && !warned) {
        warned = true;
        core::Log().warn("An audio source played without an audio system; sounds are skipped");
    }
    return audio;
}

}  // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* audio = AudioSystem::Current()) {
        audio->SetVoiceVolume(main_, gain());
        for (const OneShot& shot : oneShots_) {
            audio->SetVoiceVolume(shot.voice, gain() * shot.scale);
        }
    }
}

// Takes effect at the next Play or PlayOneShot; nothing is sent to voices already running.
void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.01f, 4.0f);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // volume_ is already in range, so this leaves it unchanged and just resends gain() to the
    // running voices.
    SetVolume(volume_);
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    ignoreListenerPause_ = ignore;
    if (AudioSystem* audio = AudioSystem::Current()) {
        audio->SetVoiceIgnoresListenerPause(main_, ignore);
        for (const OneShot& shot : oneShots_) {
            audio->SetVoiceIgnoresListenerPause(shot.voice, ignore);
        }
    }
}

void AudioSource::Play() {
    if (clip_ == nullptr || !isActiveAndEnabled()) {
        return;
    }
    AudioSystem* audio = audioSystem();
    if (audio == nullptr) {
        return;
    }
    // Must happen before main_ is overwritten, or the old voice would play on with no id left here
    // to stop it.
    audio->StopVoice(main_);
    VoiceRequest request{clip_, gain(), pitch_, loop_, false, gameObject().name(), false};
    main_ = audio->StartVoice(std::move(request), ignoreListenerPause_);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (clip == nullptr || !isActiveAndEnabled()) {
        return;
    }
    AudioSystem* audio = audioSystem();
    if (audio == nullptr) {
        return;
    }
    prune();
    const float scale = std::max(volumeScale, 0.0f);
    VoiceRequest request{
        std::move(clip), std::min(gain() * scale, 1.0f), pitch_, false, false, gameObject().name(), true};
    if (const VoiceId voice = audio->StartVoice(std::move(request), ignoreListenerPause_); voice != 0) {
        // The scale is kept apart from the gain so SetVolume can recompute the product: scale 0.5
        // at gain 0.4 plays at 0.2, and raising the gain to 0.8 gives 0.4.
        oneShots_.push_back(OneShot{voice, scale});
    }
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Current()) {
        audio->StopVoice(main_);
        for (const OneShot& shot : oneShots_) {
            audio->StopVoice(shot.voice);
        }
    }
    main_ = 0;
    oneShots_.clear();
}

// Holds the main voice only; one-shots run on.
void AudioSource::Pause() {
    if (AudioSystem* audio = AudioSystem::Current()) {
        audio->SetVoicePaused(main_, true);
    }
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = AudioSystem::Current()) {
        audio->SetVoicePaused(main_, false);
    }
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr) {
        return false;
    }
    return audio->IsVoicePlaying(main_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return audio->IsVoicePlaying(s.voice); });
}

void AudioSource::prune() {
    const AudioSystem* audio = AudioSystem::Current();
    std::erase_if(oneShots_,
                  [&](const OneShot& s) { return audio == nullptr || !audio->IsVoicePlaying(s.voice); });
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine::audio

/*
 * Plays music on one audio source and UI and effect sounds on another, each group behind its own
 * on/off switch kept in the preferences. Effect and UI clips are found by folder and name through
 * the clip loader and cached; music tracks come from the caller. A source that isn't there is
 * skipped without an error. Initialize has to run before PauseMusic for the UI and effect source
 * to be exempt from the pause.
 */
#include <rimoutils/RimoAudio.h>

#include <stdexcept>

#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/platform/Preferences.h>

namespace RimoUtils {

engine::audio::AudioClipPtr ResourcesAudioClipLoader::Load(const std::string& fullPath) {
    return engine::audio::AudioClip::LoadResource(fullPath);
}

RimoAudio::RimoAudio(engine::platform::Preferences* playerPrefsManager, IRimoAudioSources* rimoAudioSources,
                     IAudioClipLoader* clipLoader)
    : _playerPrefsManager(*playerPrefsManager),
      _rimoAudioSources(*rimoAudioSources),
      _clipLoader(*clipLoader) {}

void RimoAudio::Initialize() {
    // PauseMusic pauses the whole listener; this exemption keeps UI and effect sounds audible
    // meanwhile.
    if (auto* source = _rimoAudioSources.UiAndFxAudioSource()) {
        source->SetIgnoreListenerPause(true);
    }
}

void RimoAudio::Dispose() {
    _disposables.Dispose();
}

void RimoAudio::PlayMusic(engine::audio::AudioClipPtr track) {
    // With music off the track isn't remembered, so switching music on later doesn't start it.
    if (!MusicEnabled()) {
        return;
    }
    if (auto* source = _rimoAudioSources.MusicAudioSource()) {
        source->SetClip(std::move(track));
        source->Play();
    }
}

void RimoAudio::StopMusic() {
    if (auto* source = _rimoAudioSources.MusicAudioSource()) {
        source->Stop();
    }
}

void RimoAudio::PauseMusic() {
    engine::audio::AudioListener::SetPause(true);
}

void RimoAudio::UnpauseMusic() {
    engine::audio::AudioListener::SetPause(false);
}

void RimoAudio::PlayFx(const std::string& clip) {
    if (!SoundFxEnabled()) {
        return;
    }
    // Looked up before the source is checked, so an unknown name throws even without a source;
    // with effects off it goes unnoticed.
    auto found = GetAudioClipByPathAndName(kFxPath, clip);
    if (auto* source = _rimoAudioSources.UiAndFxAudioSource()) {
        source->PlayOneShot(std::move(found));
    }
}

void RimoAudio::PlayUi(const std::string& clip) {
    if (!SoundFxEnabled()) {
        return;
    }
    auto found = GetAudioClipByPathAndName(kUiPath, clip);
    if (auto* source = _rimoAudioSources.UiAndFxAudioSource()) {
        source->PlayOneShot(std::move(found));
    }
}

void RimoAudio::SetMusicVolume(float val) {
    if (auto* source = _rimoAudioSources.MusicAudioSource()) {
        source->SetVolume(val);
    }
}

void RimoAudio::SetFxAndUiVolume(float val) {
    if (auto* source = _rimoAudioSources.UiAndFxAudioSource()) {
        source->SetVolume(val);
    }
}

void RimoAudio::SetMusicEnabled(bool enabled) {
    // Records the choice without touching the source; stopping a track that is already playing
    // takes StopMusic.
    WriteSwitch(_musicEnabled, kMusicOnKey, enabled);
}

bool RimoAudio::MusicEnabled() {
    return ReadSwitch(_musicEnabled, kMusicOnKey);
}

void RimoAudio::SetSoundFxEnabled(bool enabled) {
    WriteSwitch(_soundFxEnabled, kSoundFxOnKey, enabled);
}

bool RimoAudio::SoundFxEnabled() {
    return ReadSwitch(_soundFxEnabled, kSoundFxOnKey);
}

bool RimoAudio::ReadSwitch(std::optional<bool>& cache, const char* key) {
    if (!cache) {
        // A key never written means on; otherwise 1 is on and any other number is off. The result
        // is cached, so later changes made directly in the preferences aren't seen.
        cache = !_playerPrefsManager.HasKey(key) || _playerPrefsManager.GetInt(key) == 1;
    }
    return *cache;
}

void RimoAudio::WriteSwitch(std::optional<bool>& cache, const char* key, bool enabled) {
    _playerPrefsManager.SetInt(key, enabled ? 1 : 0);
    // A switch the player flipped should survive a crash, not only a clean quit.
    _playerPrefsManager.Save();
    cache = enabled;
}

engine::audio::AudioClipPtr RimoAudio::GetAudioClipByPathAndName(const std::string& path,
                                                                 const std::string& name) {
    // The folder is part of the cache key, so equal names in different folders stay apart.
    const std::string fullPath = path + "/" + name;
    if (const auto cached = _fullPathToClipMap.find(fullPath); cached != _fullPathToClipMap.end()) {
        return cached->second;
    }
    auto clip = _clipLoader.Load(fullPath);
    // A failed load isn't cached, so the next call tries again.
    if (!clip) {
        throw std::invalid_argument("Ui clip with name " + name + " in path " + path + " does not exist");
    }
    _fullPathToClipMap.emplace(fullPath, clip);
    return clip;
}

}  // namespace RimoUtils

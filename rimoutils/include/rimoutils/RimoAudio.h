#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>
#include <engine/rx/CompositeDisposable.h>
#include <rimoutils/IAudioClipLoader.h>
#include <rimoutils/IRimoAudio.h>
#include <rimoutils/IRimoAudioSources.h>

namespace engine::platform {
class Preferences;
}

namespace RimoUtils {

// The audio service. Clips are loaded on first use and kept; the switches are read from the preferences
// once. With a switch off, nothing is looked up, so a missing clip goes unnoticed until it is switched on.
class RimoAudio final : public IRimoAudio,
                        public IRimoAudioSettings,
                        public engine::di::IInitializable,
                        public engine::rx::IDisposable {
  public:
    using Interfaces = engine::di::Interfaces<IRimoAudio, IRimoAudioSettings>;
    using InjectCtor =
        engine::di::Ctor<engine::platform::Preferences*, IRimoAudioSources*, IAudioClipLoader*>;

    static constexpr const char* kFxPath = "Sound/Fx";
    static constexpr const char* kUiPath = "Sound/Ui";
    static constexpr const char* kMusicOnKey = "musicon";
    static constexpr const char* kSoundFxOnKey = "soundfxon";

    RimoAudio(engine::platform::Preferences* playerPrefsManager, IRimoAudioSources* rimoAudioSources,
              IAudioClipLoader* clipLoader);

    // The effect and interface source ignores the global pause from here on.
    void Initialize() override;
    void Dispose() override;

    void PlayMusic(engine::audio::AudioClipPtr track) override;
    void StopMusic() override;
    void PauseMusic() override;
    void UnpauseMusic() override;
    // Throws std::invalid_argument "Ui clip with name <clip> in path Sound/Fx does not exist".
    void PlayFx(const std::string& clip) override;
    // Throws std::invalid_argument "Ui clip with name <clip> in path Sound/Ui does not exist".
    void PlayUi(const std::string& clip) override;
    void SetMusicVolume(float val) override;
    void SetFxAndUiVolume(float val) override;

    void SetMusicEnabled(bool enabled) override;
    bool MusicEnabled() override;
    void SetSoundFxEnabled(bool enabled) override;
    bool SoundFxEnabled() override;

    // The clip at path + "/" + name, loaded once and then served from memory. A missing clip is not
    // remembered, so it is looked for again next time.
    engine::audio::AudioClipPtr GetAudioClipByPathAndName(const std::string& path, const std::string& name);

  private:
    bool ReadSwitch(std::optional<bool>& cache, const char* key);
    void WriteSwitch(std::optional<bool>& cache, const char* key, bool enabled);

    engine::platform::Preferences& _playerPrefsManager;
    IRimoAudioSources& _rimoAudioSources;
    IAudioClipLoader& _clipLoader;
    engine::rx::CompositeDisposable _disposables;
    std::unordered_map<std::string, engine::audio::AudioClipPtr> _fullPathToClipMap;
    std::optional<bool> _musicEnabled;
    std::optional<bool> _soundFxEnabled;
};

}  // namespace RimoUtils

#pragma once

#include <map>
#include <memory>
#include <string>

#include <engine/audio/AudioClip.h>
#include <rimoutils/AudioBase.h>
#include <rimoutils/IAudioClipLoader.h>

namespace doorzone {

// The procedural sounds as clips, by name and by the paths the audio service asks for: "Sound/Ui/click",
// "Sound/Fx/coin", "Sound/Fx/whoosh", "Sound/Fx/crash" and the ride's effects of GameSounds. Other paths fall
// through to the engine's resources. Clips are synthesised on first request and kept.
class ProceduralSoundLibrary final : public RimoUtils::IAudioClipLoader {
  public:
    using Interfaces = engine::di::Interfaces<RimoUtils::IAudioClipLoader>;

    static constexpr const char* kClick = "click";
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kWhoosh = "whoosh";
    static constexpr const char* kCrash = "crash";
    static constexpr const char* kMusic = "music";

    engine::audio::AudioClipPtr Load(const std::string& fullPath) override;

    // The clip of that name (the five above or one of GameSounds); null for any other name.
    engine::audio::AudioClipPtr Get(const std::string& name);
    // The audio catalogue of every clip, both music loops among them.
    RimoUtils::AudioBase MakeAudioBase();

  private:
    std::map<std::string, engine::audio::AudioClipPtr, std::less<>> clips_;
    RimoUtils::ResourcesAudioClipLoader resources_;
};

}  // namespace doorzone

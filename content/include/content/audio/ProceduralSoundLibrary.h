#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <engine/audio/AudioClip.h>
#include <rimoutils/AudioBase.h>
#include <rimoutils/IAudioClipLoader.h>

namespace doorzone {

// The procedural sounds as clips, by name and by the paths the audio service asks for: "Sound/Ui/click",
// "Sound/Fx/coin", "Sound/Fx/whoosh", "Sound/Fx/crash" and the ride's effects of GameSounds. Other paths fall
// through to the engine's resources. Each clip is synthesised once, on first request or by the background
// maker, and kept; asking for a clip the maker is busy with waits for it. Get, Load and the catalogue are
// safe from any thread; make, start and destroy the library on one.
class ProceduralSoundLibrary final : public RimoUtils::IAudioClipLoader {
  public:
    using Interfaces = engine::di::Interfaces<RimoUtils::IAudioClipLoader>;

    static constexpr const char* kClick = "click";
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kWhoosh = "whoosh";
    static constexpr const char* kCrash = "crash";
    static constexpr const char* kMusic = "music";

    ProceduralSoundLibrary();
    // Stops the background maker after the clip it is on.
    ~ProceduralSoundLibrary() override;
    ProceduralSoundLibrary(const ProceduralSoundLibrary&) = delete;
    ProceduralSoundLibrary& operator=(const ProceduralSoundLibrary&) = delete;

    engine::audio::AudioClipPtr Load(const std::string& fullPath) override;

    // The clip of that name (the five above or one of GameSounds); null for any other name.
    engine::audio::AudioClipPtr Get(const std::string& name);
    // The audio catalogue of every clip, both music loops among them. It holds no clip yet: each is made on
    // its first Get (the catalogue shares this library's clips and may outlive it).
    RimoUtils::AudioBase MakeAudioBase();
    // Synthesises every clip not made yet on a thread of its own, the music loops first, so that they are
    // ready by the time a scene plays them and no effect is made mid-ride. Later calls do nothing.
    void MakeInBackground();

  private:
    struct Clips;

    std::shared_ptr<Clips> clips_;
    RimoUtils::ResourcesAudioClipLoader resources_;
    std::atomic<bool> stopping_{false};
    std::thread maker_;
};

}  // namespace doorzone

#pragma once

#include <string>

#include <engine/audio/AudioClip.h>
#include <engine/di/Injection.h>

namespace RimoUtils {

// Where the audio service finds a clip by its full path ("Sound/Fx/coin").
class IAudioClipLoader {
  public:
    virtual ~IAudioClipLoader() = default;
    // The clip, or null when there is none at that path.
    virtual engine::audio::AudioClipPtr Load(const std::string& fullPath) = 0;
};

// Clips from the engine's resources (a .wav or .ogg file at the path).
class ResourcesAudioClipLoader final : public IAudioClipLoader {
  public:
    using Interfaces = engine::di::Interfaces<IAudioClipLoader>;

    engine::audio::AudioClipPtr Load(const std::string& fullPath) override;
};

}  // namespace RimoUtils

#pragma once

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>

#include <rimoutils/AudioBase.h>
#include <rimoutils/IRimoAudio.h>

#include <string>

namespace doorzone {

// The music of one scene: starts its catalogue track when the scene's context starts (if music is on).
class SceneMusic final : public engine::di::IInitializable {
  public:
    using InjectCtor = engine::di::Ctor<RimoUtils::IRimoAudio&, RimoUtils::IAudioBase&, std::string>;

    // The music source's volume: music sits under the effects so that they read clearly over it.
    static constexpr float kVolume = 0.5f;

    SceneMusic(RimoUtils::IRimoAudio& audio, RimoUtils::IAudioBase& catalogue, std::string track);

    void Initialize() override { Play(); }

    // Starts the track from its beginning when music is enabled. A track missing from the catalogue is
    // logged; the scene goes on silent.
    void Play();

    const std::string& Track() const { return _track; }

  private:
    RimoUtils::IRimoAudio& _audio;
    RimoUtils::IAudioBase& _catalogue;
    std::string _track;
};

}  // namespace doorzone

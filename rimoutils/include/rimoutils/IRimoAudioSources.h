#pragma once

#include <string>

#include <engine/core/Behaviour.h>
#include <engine/core/Ref.h>
#include <engine/di/Injection.h>

namespace engine::audio {
class AudioSource;
}
namespace engine::core {
class Templates;
}

namespace RimoUtils {

// The audio service's two sources.
class IRimoAudioSources {
  public:
    virtual ~IRimoAudioSources() = default;
    // Null once the source's object is gone.
    virtual engine::audio::AudioSource* MusicAudioSource() const = 0;
    virtual engine::audio::AudioSource* UiAndFxAudioSource() const = 0;
};

// The sources' scene object. It survives scene changes from the moment it wakes.
class RimoAudioSources final : public engine::core::Behaviour, public IRimoAudioSources {
  public:
    using Interfaces = engine::di::Interfaces<IRimoAudioSources>;

    // The name under which RegisterTemplate registers the default object.
    static constexpr const char* kTemplateName = "RimoAudioSources";

    engine::core::Ref<engine::audio::AudioSource> musicAudioSource;
    engine::core::Ref<engine::audio::AudioSource> uiAndFxAudioSource;

    engine::audio::AudioSource* MusicAudioSource() const override { return musicAudioSource.Get(); }
    engine::audio::AudioSource* UiAndFxAudioSource() const override { return uiAndFxAudioSource.Get(); }

    // Registers kTemplateName: children "Music" (looping) and "UiAndFx" with their sources.
    static void RegisterTemplate(engine::core::Templates& templates);

  protected:
    void Awake() override;
};

}  // namespace RimoUtils

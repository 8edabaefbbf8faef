#pragma once

#include <string>

#include <engine/di/Installer.h>
#include <rimoutils/IRimoAudioSources.h>

namespace RimoUtils {

// Project-wide audio: creates the sources' object from rimoAudioSourcesPrefab and binds it for RimoAudio
// only, then RimoAudio under its interfaces and itself and RimoAudioUiPlayables, both created at start.
// Preferences and the clip loader come from the container when bound there (content binds its procedural
// sounds as IAudioClipLoader); otherwise the platform's preferences and the engine's resources serve.
class AudioInstaller : public engine::di::MonoInstaller {
  public:
    std::string rimoAudioSourcesPrefab = RimoAudioSources::kTemplateName;

    void InstallBindings() override;
};

}  // namespace RimoUtils

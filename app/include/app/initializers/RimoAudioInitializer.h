#pragma once

#include <rimoutils/RimoAudio.h>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>

namespace doorzone {

// Stores the music and sound switches when the project context starts: on where nothing is stored yet, the
// player's choice otherwise.
class RimoAudioInitializer : public engine::di::IInitializable {
  public:
    using InjectCtor = engine::di::Ctor<RimoUtils::RimoAudio&>;

    explicit RimoAudioInitializer(RimoUtils::RimoAudio& rimoAudio) : _rimoAudio(rimoAudio) {}

    void Initialize() override;

  private:
    RimoUtils::RimoAudio& _rimoAudio;
};

}  // namespace doorzone

#pragma once

#include <vector>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>
#include <rimoutils/IRimoAudio.h>
#include <rimoutils/UiSound.h>

namespace RimoUtils {

// Hooks interface sounds to the marked controls of every IRimoUiSoundPlayable in the container: each pointer
// click on such a control plays its mark's clip through PlayUi, for as long as the control's object lives.
class RimoAudioUiPlayables final : public engine::di::IInitializable {
  public:
    using Interfaces = engine::di::Interfaces<>;

    void Inject(engine::di::Injector& in);

    // Throws std::invalid_argument "Ui sound attribute can be applied only to UI.Button, UI.Toggle, sound
    // playable: <type>" for a mark on anything but a selectable control (null included).
    void Initialize() override;

    // The hookup Initialize does, for callers without a container.
    static void Bind(IRimoUiSoundPlayable& playable, IRimoAudio& audio);

  private:
    std::vector<IRimoUiSoundPlayable*> _soundPlayables;
    IRimoAudio* _rimoAudio = nullptr;
};

}  // namespace RimoUtils

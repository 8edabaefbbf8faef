/*
 * Splits the menu scene's start in two: construction only stores the references InjectCtor lists,
 * and opening the menu is left to Initialize.
 */
#pragma once

#include <rimoutils/AudioBase.h>
#include <rimoutils/RimoAudio.h>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>

namespace doorzone {

// Opens the main menu once the menu scene's window stack listens.
class MenuInitializer : public engine::di::IInitializable {
  public:
    using InjectCtor =
        engine::di::Ctor<engine::di::SignalBus&, RimoUtils::RimoAudio&, RimoUtils::IAudioBase&>;

    MenuInitializer(engine::di::SignalBus& signalBus, RimoUtils::RimoAudio& rimoAudio,
                    RimoUtils::IAudioBase& audioBase)
        : _signalBus(signalBus), _rimoAudio(rimoAudio), _audioBase(audioBase) {}

    void Initialize() override;

  private:
    // Held by reference and not owned, like the two below, so the bus must outlive this object.
    engine::di::SignalBus& _signalBus;
    [[maybe_unused]] RimoUtils::RimoAudio& _rimoAudio;
    [[maybe_unused]] RimoUtils::IAudioBase& _audioBase;
};

}  // namespace doorzone

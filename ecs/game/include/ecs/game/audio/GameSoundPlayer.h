#pragma once

#include <ecs/game/audio/IGameSoundPlayer.h>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/rx/Disposable.h>

#include <rimoutils/IRimoAudio.h>

#include <set>
#include <string>

namespace doorzone {

// The level's sounds: gameplay moments become effect clips on the audio service, and the win and fail
// windows play their sting when they are asked to open on the Local layer.
class GameSoundPlayer final : public IGameSoundPlayer,
                              public engine::di::IInitializable,
                              public engine::rx::IDisposable {
  public:
    using Interfaces = engine::di::Interfaces<IGameSoundPlayer>;
    using InjectCtor = engine::di::Ctor<RimoUtils::IRimoAudio&, engine::di::SignalBus*>;

    // Presses closer together than this (unscaled seconds) play one sound, so tapping fast stays a
    // light patter rather than a roar.
    static constexpr double kPressInterval = 0.1;

    GameSoundPlayer(RimoUtils::IRimoAudio& audio, engine::di::SignalBus* signalBus);

    // Listens for the level-end windows being opened.
    void Initialize() override;
    void Dispose() override;

    // A clip that cannot be played is logged once per name and otherwise ignored.
    void Play(EGameSound sound) override;

  private:
    RimoUtils::IRimoAudio& _audio;
    engine::di::SignalBus* _signalBus;
    engine::rx::Disposable _windowSubscription;
    double _lastPress = -1.0;
    std::set<std::string> _reportedClips;
};

}  // namespace doorzone

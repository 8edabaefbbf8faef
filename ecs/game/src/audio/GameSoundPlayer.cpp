/*
 * Plays game sounds by name, on direct calls to Play and when the win or fail window opens on the
 * local layer. Initialize subscribes to the window signal and Dispose ends the subscription, whose
 * callback holds this object.
 */
#include <ecs/game/audio/GameSoundPlayer.h>

#include <ecs/game/systems/WindowNames.h>

#include <engine/core/Log.h>
#include <engine/core/Time.h>

#include <simpleui/EWindowLayer.h>
#include <simpleui/WindowSignals.h>

#include <exception>

namespace doorzone {

GameSoundPlayer::GameSoundPlayer(RimoUtils::IRimoAudio& audio, engine::di::SignalBus* signalBus)
    : _audio(audio), _signalBus(signalBus) {}

void GameSoundPlayer::Initialize() {
    // The signal bus is optional: without it Play still works, but windows opening make no sound.
    if (_signalBus == nullptr) {
        return;
    }
    _windowSubscription = _signalBus->SubscribeId<SimpleUi::SignalOpenWindow>(
        SimpleUi::EWindowLayer::Local, [this](const SimpleUi::SignalOpenWindow& signal) {
            if (!signal.Name) {
                return;
            }
            if (*signal.Name == kGameWinWindowName) {
                Play(EGameSound::Win);
            } else if (*signal.Name == kFailWindowName) {
                Play(EGameSound::Fail);
            }
        });
}

void GameSoundPlayer::Dispose() {
    _windowSubscription.Dispose();
}

void GameSoundPlayer::Play(EGameSound sound) {
    if (sound == EGameSound::Press) {
        const double now = engine::core::Time::unscaledTime();
        // A skipped press leaves _lastPress alone, so rapid presses still sound once per interval
        // instead of being silenced throughout.
        if (_lastPress >= 0.0 && now - _lastPress < kPressInterval) {
            return;
        }
        _lastPress = now;
    }
    const char* clip = ClipName(sound);
    try {
        _audio.PlayFx(clip);
    } catch (const std::exception& e) {
        // The insert succeeds only the first time, so a clip that keeps failing is logged once.
        if (_reportedClips.insert(clip).second) {
            engine::core::Log().error("[GameSoundPlayer] {}", e.what());
        }
    }
}

}  // namespace doorzone

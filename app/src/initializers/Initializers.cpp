#include <app/initializers/GameInitializer.h>
#include <app/initializers/MenuInitializer.h>
#include <app/initializers/RimoAudioInitializer.h>
#include <app/initializers/SplashInitializer.h>

#include <screens/hud/StartToPlayWindow.h>
#include <screens/menu/MainMenuWindow.h>
#include <screens/menu/SplashScreenWindow.h>

#include <simpleui/SignalExtensions.h>

namespace doorzone {

void RimoAudioInitializer::Initialize() {
    // A switch reads as on while nothing is stored, so this stores on for a new player and keeps a switch
    // the player turned off.
    _rimoAudio.SetMusicEnabled(_rimoAudio.MusicEnabled());
    _rimoAudio.SetSoundFxEnabled(_rimoAudio.SoundFxEnabled());
}

void SplashInitializer::Initialize() {
    SimpleUi::OpenWindow<SplashScreenWindow>(_signalBus, SimpleUi::EWindowLayer::Local);
}

void MenuInitializer::Initialize() {
    SimpleUi::OpenWindow<MainMenuWindow>(_signalBus, SimpleUi::EWindowLayer::Local);
}

void GameInitializer::Initialize() {
    for (RimoUtils::IUiInitializable* initializable : _uiInitializables) {
        initializable->Initialize();
    }
    SimpleUi::OpenWindow<StartToPlayWindow>(_signalBus, SimpleUi::EWindowLayer::Local);
    _touchpad.SetActive(true);
}

}  // namespace doorzone

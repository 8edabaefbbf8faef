/*
 * Ties the settings switches to their stored values in both directions. Initialize subscribes each
 * toggle's change event to a setter that writes the new value through, and OnShow copies the
 * stored values back into the toggles. A destroyed view or missing toggle is skipped in both.
 * Closing asks the window stack to go back rather than hiding the view itself.
 */
#include <screens/settings/SettingsViewController.h>

#include <screens/common/CustomUIComponentExtensions.h>
#include <screens/settings/SceneMusic.h>

#include <persistence/IPlayerSettingsService.h>

#include <simpleui/SignalExtensions.h>

namespace doorzone {

void SettingsViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_signalBus);
    in(_audio);
    in(_audioSettings);
    in(_playerSettings);
    // May be absent, so SetMusic tests it for null before playing.
    in.Optional(_sceneMusic);
}

void SettingsViewController::Initialize() {
    SettingsView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    const auto onFlip = [](engine::core::Ref<SimpleUi::CustomToggle>& toggle, auto step) {
        if (SimpleUi::CustomToggle* live = toggle.Get()) {
            live->onValueChanged.Add(step);
        }
    };
    onFlip(view->Music, [this](bool on) { SetMusic(on); });
    onFlip(view->Sound, [this](bool on) { SetSound(on); });
    onFlip(view->Vibration, [this](bool on) { SetVibration(on); });
    if (SimpleUi::CustomButton* close = view->Close.Get()) {
        CustomUIComponentExtensions::OnClickAsObservable(*close)
            .Subscribe([this](engine::rx::Unit) { Close(); })
            .AddTo(close->gameObject());
    }
}

void SettingsViewController::OnShow() {
    SettingsView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    const auto show = [](engine::core::Ref<SimpleUi::CustomToggle>& toggle, bool on) {
        if (SimpleUi::CustomToggle* live = toggle.Get()) {
            // SetIsOn would raise onValueChanged on a difference and run the setters, so merely
            // opening the window could save settings.
            live->SetIsOnWithoutNotify(on);
        }
    };
    show(view->Music, _audioSettings->MusicEnabled());
    show(view->Sound, _audioSettings->SoundFxEnabled());
    show(view->Vibration, _playerSettings->GetData().vibration);
}

void SettingsViewController::SetMusic(bool on) {
    // Setting the value already stored must not call Play again while music is enabled.
    if (on == _audioSettings->MusicEnabled()) {
        return;
    }
    _audioSettings->SetMusicEnabled(on);
    if (!on) {
        _audio->StopMusic();
    } else if (_sceneMusic != nullptr) {
        _sceneMusic->Play();
    }
}

void SettingsViewController::SetSound(bool on) {
    _audioSettings->SetSoundFxEnabled(on);
}

void SettingsViewController::SetVibration(bool on) {
    _playerSettings->GetData().vibration = on;
    _playerSettings->Save();
}

void SettingsViewController::Close() {
    SimpleUi::BackWindow(*_signalBus, SimpleUi::EWindowLayer::Local);
}

engine::ui::Selectable* SettingsViewController::DefaultSelectable() {
    SettingsView* view = View.Get();
    // Null when the view is gone, so callers have to accept a window without a default widget.
    return view != nullptr ? view->Music.Get() : nullptr;
}

}  // namespace doorzone

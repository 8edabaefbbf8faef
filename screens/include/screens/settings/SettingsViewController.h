#pragma once

#include <screens/settings/SettingsView.h>

#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>

#include <simpleui/UiController.h>
#include <simpleui/WindowRoles.h>

#include <rimoutils/IRimoAudio.h>

namespace doorzone {

class IPlayerSettingsService;
class SceneMusic;

// Shows the stored switches and writes every flip straight away: music and sound through the audio
// service ("musicon", "soundfxon"), vibration through the player settings. Switching music off stops the
// track that plays; switching it on starts the scene's music again.
class SettingsViewController : public SimpleUi::UiController<SettingsView>,
                               public SimpleUi::IDefaultSelectable,
                               public engine::di::IInitializable {
  public:
    void Inject(engine::di::Injector& in) override;
    // Subscribes to the switches and the close button.
    void Initialize() override;

    void SetMusic(bool on);
    void SetSound(bool on);
    void SetVibration(bool on);
    // Closes the popup (back on the Local layer).
    void Close();

    // The music switch.
    engine::ui::Selectable* DefaultSelectable() override;

  protected:
    // Sets the switches to the stored values without treating that as a flip.
    void OnShow() override;

  private:
    engine::di::SignalBus* _signalBus = nullptr;
    RimoUtils::IRimoAudio* _audio = nullptr;
    RimoUtils::IRimoAudioSettings* _audioSettings = nullptr;
    IPlayerSettingsService* _playerSettings = nullptr;
    SceneMusic* _sceneMusic = nullptr;
};

}  // namespace doorzone

/*
 * Drives the settings popup with key taps, mouse clicks and direct controller calls, and checks
 * the selection, the stored values and the sounds that follow. The fixture binds the audio and
 * settings services over stores it owns and a recording audio device, so a test can compare what a
 * switch shows with what was saved and what was played. Values must be seeded before Boot(),
 * because the scene's music starts with its context. From then on a frame hook ticks the project
 * before the scene.
 */
#include "ScreensFixture.h"

#include <screens/common/WidgetSelection.h>
#include <screens/settings/SceneMusic.h>
#include <screens/settings/SettingsInstaller.h>
#include <screens/settings/SettingsView.h>
#include <screens/settings/SettingsViewController.h>
#include <screens/settings/SettingsWindow.h>

#include <persistence/PlayerSettingsService.h>

#include <ecs/game/audio/EGameSound.h>

#include <rimoutils/AudioBase.h>
#include <rimoutils/IAudioClipLoader.h>
#include <rimoutils/IRimoAudioSources.h>
#include <rimoutils/RimoAudio.h>

#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/audio/RecordingAudioDevice.h>
#include <engine/platform/Preferences.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/UiSystem.h>

namespace doorzone::testing {
namespace {

using engine::audio::AudioClip;
using engine::audio::AudioClipPtr;

// The clip has 1000 samples per second, so 0.05 s gives 50 samples and 10 s gives 10000.
AudioClipPtr Clip(const std::string& name, double seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f), 1,
                                  1000);
}

// Every interface and effect path has a short clip named after its last part.
class TinyClips final : public RimoUtils::IAudioClipLoader {
  public:
    // For a path without a slash, rfind gives npos, npos + 1 wraps to 0 and the whole path becomes
    // the name. Each call builds a new clip.
    AudioClipPtr Load(const std::string& fullPath) override {
        return Clip(fullPath.substr(fullPath.rfind('/') + 1), 0.05);
    }
};

// The screens fixture with the project's audio service, its catalogue and the player settings, and the
// settings popup, scene music and interface clicks installed in the scene. Tests seed the stored values,
// then Boot().
class SettingsTest : public ScreensFixture {
  protected:
    // The order matters: the audio sources template has to be registered before it is
    // instantiated, and sources_ has to be set before it is dereferenced for its binding.
    void SetUp() override {
        ScreenTemplates::Register(engine_.templates());
        RimoUtils::RimoAudioSources::RegisterTemplate(engine_.templates());
        BuildProject();
        sources_ = engine_.templates()
                       .Instantiate(RimoUtils::RimoAudioSources::kTemplateName)
                       .GetComponent<RimoUtils::RimoAudioSources>();
        project_.Bind<engine::platform::Preferences>().FromInstance(prefs_);
        project_.Bind<RimoUtils::IAudioClipLoader>().FromInstance(clips_);
        project_.Bind<RimoUtils::IRimoAudioSources>().FromInstance(*sources_);
        project_.BindInterfacesAndSelfTo<RimoUtils::RimoAudio>().AsSingle().NonLazy();
        project_.Bind<RimoUtils::IAudioBase>().FromInstance(catalogue_);
        project_.Bind<IDao<PlayerSettings>>().FromInstance(settingsDao_);
        project_.BindInterfacesTo<PlayerSettingsService>().AsSingle();
        BuildScene();
        InstallSettingsWindow(*scene_);
        InstallSceneSound(*scene_, GameClips::kMenuMusic);
    }

    // Starts the project before the scene, then makes a paused stage and a player by hand, as this
    // fixture generates no level.
    void Boot() {
        project_.Start();
        scene_->Start();
        // Added after both starts, so this hook ticks no context that has not started.
        engine_.AddFrameHook(engine::core::FrameStage::Tick, [this] {
            project_.Tick();
            scene_->Tick();
        });
        stage_ = world_.NewEntity();
        world_.GetOrAdd<GameStageComponent>(stage_).Value = EGameStage::Pause;
        player_ = world_.NewEntity();
        world_.GetOrAdd<PlayerComponent>(player_).speed = 10.0f;
        // The splash controller asks for the menu as its context starts.
        loader_.loads.clear();
    }

    engine::core::GameObject* Selected() {
        return engine::ui::EventSystem::current()->currentSelectedGameObject();
    }
    // The cast to a reference throws std::bad_cast if the audio system holds another kind of
    // device, so a wrong setup fails here and not later through a null pointer.
    engine::audio::RecordingAudioDevice& Device() {
        return dynamic_cast<engine::audio::RecordingAudioDevice&>(audio_.device());
    }
    // Tells whether music runs now; CountPlays() tells how often a clip was started. A restart
    // shows only in the count.
    bool MusicPlaying() { return sources_->MusicAudioSource()->isPlaying(); }
    SettingsView& View() { return Resolve<SettingsView>(); }

    engine::audio::AudioSystem audio_{engine_, std::make_unique<engine::audio::RecordingAudioDevice>()};
    engine::platform::Preferences prefs_;
    TinyClips clips_;
    // The tracks last 10 s against 0.05 s for the loader's clips. MusicPlaying() reads the live
    // source, so a track has to outlast the frames a test runs.
    RimoUtils::AudioBase catalogue_{{{GameClips::kMenuMusic, Clip(GameClips::kMenuMusic, 10.0)},
                                     {GameClips::kLevelMusic, Clip(GameClips::kLevelMusic, 10.0)}}};
    // Its stored value is an optional, so has_value() has to be asked first where nothing may have
    // been saved yet.
    MemoryDao<PlayerSettings> settingsDao_;
    // Not owned: points to a component of the object instantiated in SetUp().
    RimoUtils::RimoAudioSources* sources_ = nullptr;
};

TEST_F(SettingsTest, OpensByKeyboardFromTheMainMenuAndClosingGivesTheSelectionBack) {
    Boot();
    SimpleUi::OpenWindow<MainMenuWindow>(Bus());
    auto& menu = Resolve<MainMenuView>();
    // The menu opens with the button that loads "Game" selected, so a single step down lands on
    // Settings.
    Tap(SDLK_DOWN);
    ASSERT_EQ(Selected(), &menu.Settings->gameObject());
    Tap(SDLK_RETURN);
    EXPECT_EQ(TopName(), "Settings");
    EXPECT_EQ(Selected(), &View().Music->gameObject()) << "the music switch is selected first";
    EXPECT_TRUE(menu.IsShow()) << "the menu stays visible under the popup";
    Tap(SDLK_DOWN);
    EXPECT_EQ(Selected(), &View().Sound->gameObject());
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(TopName(), "MainMenu");
    EXPECT_EQ(Selected(), &menu.Settings->gameObject());
    Tap(SDLK_RETURN);
    EXPECT_EQ(Selected(), &View().Sound->gameObject()) << "the popup remembers its last selection";
    // Music to Sound is one step and Sound back to Music takes three, so the ring has four stops.
    for (int i = 0; i < 3; ++i) {
        Tap(SDLK_DOWN);
    }
    EXPECT_EQ(Selected(), &View().Music->gameObject()) << "down cycles within the popup";
    // Closing by the button has to give the selection back just as Escape did.
    View().Close->Press();
    EXPECT_EQ(Selected(), &menu.Settings->gameObject());
}

TEST_F(SettingsTest, OpensFromTheInGameMenuAndTheLevelStaysFrozenBehindIt) {
    Boot();
    Ride();
    Tap(SDLK_ESCAPE);
    ASSERT_EQ(TopName(), "InGameMenu");
    auto& pause = Resolve<InGameMenuView>();
    Tap(SDLK_UP);
    ASSERT_EQ(Selected(), &pause.Settings->gameObject());
    Tap(SDLK_RETURN);
    EXPECT_EQ(TopName(), "Settings");
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(TopName(), "InGameMenu");
    EXPECT_EQ(Selected(), &pause.Settings->gameObject());
    // Asked after the popup has closed: a popup that ended the pause on closing would let the
    // level run under the in-game menu.
    EXPECT_TRUE(Resolve<IPauseService>().IsPaused()) << "the level stays frozen behind the settings";
}

TEST_F(SettingsTest, SwitchesShowTheStoredValuesAndEveryFlipIsStored) {
    struct Row {
        const char* name;
        // A pointer to member lets one loop pick the row's toggle from whatever view the current
        // pass resolves.
        engine::core::Ref<SimpleUi::CustomToggle> SettingsView::*toggle;
    };
    Boot();
    auto& audio = project_.Resolve<RimoUtils::IRimoAudioSettings>();
    auto& settings = project_.Resolve<IPlayerSettingsService>();
    // Reads the stores directly and not the services, so a flip to on that stayed in memory is
    // noticed. A missing key reads as -1 and counts as off.
    const auto stored = [&](const std::string& name) {
        if (name == "music") {
            return prefs_.GetInt(RimoUtils::RimoAudio::kMusicOnKey, -1) == 1;
        }
        if (name == "sound") {
            return prefs_.GetInt(RimoUtils::RimoAudio::kSoundFxOnKey, -1) == 1;
        }
        return settingsDao_.stored.has_value() && settingsDao_.stored->vibration;
    };
    for (const Row& row : {Row{"music", &SettingsView::Music}, Row{"sound", &SettingsView::Sound},
                           Row{"vibration", &SettingsView::Vibration}}) {
        for (const bool before : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (before ? " on" : " off"));
            // Only the row's own setting takes the value under test and the other two stay on. In
            // an off pass, a toggle wired to a neighbour's setting would therefore show the wrong
            // state.
            audio.SetMusicEnabled(row.name == std::string("music") ? before : true);
            audio.SetSoundFxEnabled(row.name == std::string("sound") ? before : true);
            settings.GetData().vibration = row.name == std::string("vibration") ? before : true;
            settings.Save();

            // Opened after the values are set, so each pass checks that opening the popup brings
            // the toggles up to date.
            SimpleUi::OpenWindow<SettingsWindow>(Bus());
            SimpleUi::CustomToggle& toggle = *(View().*row.toggle);
            EXPECT_EQ(toggle.isOn(), before);
            EXPECT_TRUE(View().Music->isOn() == audio.MusicEnabled() &&
                        View().Sound->isOn() == audio.SoundFxEnabled() &&
                        View().Vibration->isOn() == settings.GetData().vibration);
            SelectWidget(toggle);
            Tap(SDLK_RETURN);
            EXPECT_EQ(toggle.isOn(), !before);
            EXPECT_EQ(stored(row.name), !before);
            Tap(SDLK_ESCAPE);
            // All six passes, three rows each on and off, share one Boot(), so the window stack is
            // reset between them.
            LocalStack().Reset();
        }
    }
}

// The play count runs 1, 1, 2, 2: switching off and a refused Play() add nothing, switching on
// starts the track anew, and a second switch on changes nothing.
TEST_F(SettingsTest, MusicStopsWhenSwitchedOffAndTheScenesTrackStartsWhenSwitchedOn) {
    Boot();
    EXPECT_EQ(Device().CountPlays(GameClips::kMenuMusic), 1u) << "the scene's music starts with its context";
    EXPECT_TRUE(MusicPlaying());
    auto& controller = Resolve<SettingsViewController>();
    controller.SetMusic(false);
    EXPECT_FALSE(MusicPlaying());
    Resolve<SceneMusic>().Play();
    EXPECT_EQ(Device().CountPlays(GameClips::kMenuMusic), 1u) << "no music while music is off";
    controller.SetMusic(true);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Device().CountPlays(GameClips::kMenuMusic), 2u);
    controller.SetMusic(true);
    EXPECT_EQ(Device().CountPlays(GameClips::kMenuMusic), 2u) << "switching on what is on restarts nothing";
}

TEST_F(SettingsTest, AStoredMusicOffKeepsTheSceneSilent) {
    // Has to precede Boot(), which would otherwise start the track at once.
    prefs_.SetInt(RimoUtils::RimoAudio::kMusicOnKey, 0);
    Boot();
    EXPECT_EQ(Device().CountPlays(GameClips::kMenuMusic), 0u);
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(SettingsTest, ButtonsAndSwitchesClickWhateverPressesThemAndNotWithSoundOff) {
    Boot();
    SimpleUi::OpenWindow<MainMenuWindow>(Bus());
    Tap(SDLK_RETURN);
    EXPECT_EQ(loader_.loads, std::vector<std::string>{"Game"});
    EXPECT_EQ(Device().CountPlays(GameClips::kUiClick), 1u) << "a keyboard press clicks";
    SimpleUi::OpenWindow<SettingsWindow>(Bus());
    // Widget positions count y upwards while a click counts it from the top, so y is mirrored: on
    // a screen 1000 high, 300 becomes 700.
    const auto centre = [](SimpleUi::CustomSelectable& widget) {
        const glm::vec3 world = widget.transform().position();
        return glm::vec2{world.x, engine::ui::UiSystem::ScreenSize().y - world.y};
    };
    Click(centre(*View().Vibration));
    EXPECT_EQ(Device().CountPlays(GameClips::kUiClick), 2u) << "a mouse click on a switch clicks";
    EXPECT_FALSE(View().Vibration->isOn());

    Resolve<SettingsViewController>().SetSound(false);
    // Counts plays of every clip, so a sound other than the click would be noticed too.
    const std::size_t before = Device().plays().size();
    Click(centre(*View().Vibration));
    View().Close->Press();
    EXPECT_EQ(Device().plays().size(), before) << "no sound at all with sound off";
    // The first click turned vibration off and the second turns it on again, so a stored true
    // proves that the silent click was handled and saved.
    EXPECT_TRUE(settingsDao_.stored->vibration) << "the switch still works";
}

}  // namespace
}  // namespace doorzone::testing

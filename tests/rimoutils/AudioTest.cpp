/*
 * Tests the sound service, its clip and effect catalogues, the binding of sounds to buttons and
 * the installer that wires it all together. Nothing is audible: a recording device notes each
 * play, and a counting loader stands in for stored clips. A request therefore goes from the
 * service through the loader to a source and ends as a record that the tests read back. The
 * fixture builds the service by hand and initializes it, while the installer test lets a container
 * do that work. Switch states pass through a preferences object, so the tests can check both the
 * cached and the stored value.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/audio/RecordingAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/di/DiContainer.h>
#include <engine/platform/Preferences.h>
#include <engine/ui/Button.h>
#include <engine/ui/EventData.h>
#include <engine/ui/ExecuteEvents.h>
#include <rimoutils/AudioBase.h>
#include <rimoutils/AudioInstaller.h>
#include <rimoutils/FxBase.h>
#include <rimoutils/RimoAudio.h>
#include <rimoutils/RimoAudioUiPlayables.h>

namespace RimoUtils {
namespace {

using engine::audio::AudioClip;
using engine::audio::AudioClipPtr;
using engine::audio::RecordingAudioDevice;

// The clip is mono at 100 samples a second, so its length follows from the sample count: 1.0 gives
// 100 samples, 30 gives 3000.
AudioClipPtr MakeClip(const std::string& name, double seconds = 1.0) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<std::size_t>(seconds * 100), 0.1f), 1,
                                  100);
}

// Serves the clips it holds and counts every load.
class CountingLoader final : public IAudioClipLoader {
  public:
    // The count goes up before the lookup, so failed loads are counted too. An unknown path gives
    // null rather than an error; the exception a test sees comes from the service.
    AudioClipPtr Load(const std::string& fullPath) override {
        ++loads[fullPath];
        const auto found = clips.find(fullPath);
        return found == clips.end() ? nullptr : found->second;
    }
    // Each name sits under one folder only: coin under Fx, click under Ui. The missing-clip test
    // relies on this when it asks for coin as an interface sound.
    std::map<std::string, AudioClipPtr> clips{{"Sound/Fx/coin", MakeClip("coin")},
                                              {"Sound/Ui/click", MakeClip("click")}};
    std::map<std::string, int> loads;
};

// Members are built in the order they are declared and destroyed in reverse, so the service comes
// last and goes first, while the preferences and loader it points to still exist.
class AudioTest : public ::testing::Test {
  protected:
    AudioTest() { audio.Initialize(); }
    RecordingAudioDevice& device() { return dynamic_cast<RecordingAudioDevice&>(system.device()); }
    // "clip@source object" of each recorded play, in order.
    std::vector<std::string> Plays() {
        std::vector<std::string> plays;
        for (const auto& record : device().plays()) {
            plays.push_back(record.clip + "@" + record.source);
        }
        return plays;
    }

    engine::core::Engine engine;
    engine::audio::AudioSystem system{engine, std::make_unique<RecordingAudioDevice>()};
    engine::platform::Preferences prefs;
    CountingLoader loader;
    // Must stay declared above audio. The call that builds audio assigns this pointer; declared
    // below, its own null initializer would run afterwards and wipe the value.
    RimoAudioSources* sources = nullptr;
    RimoAudio audio{&prefs, sources_ptr(), &loader};

  private:
    // The sources must exist before the service that is built from them.
    IRimoAudioSources* sources_ptr() {
        // The template has to be registered first, because the next statement instantiates it by
        // name.
        RimoAudioSources::RegisterTemplate(engine.templates());
        sources =
            engine.templates().Instantiate(RimoAudioSources::kTemplateName).GetComponent<RimoAudioSources>();
        return sources;
    }
};

TEST_F(AudioTest, ClipsLoadOnceAndPlayOverlappingOnTheEffectSource) {
    audio.PlayFx("coin");
    audio.PlayFx("coin");
    audio.PlayUi("click");
    // Whole maps are compared, so a load from any other path would fail the test as well as a
    // second load of coin.
    EXPECT_EQ(loader.loads, (std::map<std::string, int>{{"Sound/Fx/coin", 1}, {"Sound/Ui/click", 1}}));
    EXPECT_EQ(Plays(), (std::vector<std::string>{"coin@UiAndFx", "coin@UiAndFx", "click@UiAndFx"}));
    EXPECT_TRUE(device().plays()[1].oneShot);
    EXPECT_TRUE(sources->UiAndFxAudioSource()->isPlaying());
}

TEST_F(AudioTest, MissingClipsFailEveryTimeWithTheirPath) {
    // The second attempt shows that a miss is not remembered: the loader is asked again, and its
    // count equals the attempt number.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            audio.PlayFx("horn");
            FAIL() << "expected an error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Ui clip with name horn in path Sound/Fx does not exist");
        }
        EXPECT_EQ(loader.loads["Sound/Fx/horn"], attempt);
    }
    EXPECT_THROW(audio.PlayUi("coin"), std::invalid_argument);
    EXPECT_TRUE(device().plays().empty());
}

TEST_F(AudioTest, SwitchesReadThePreferencesOnceAndStoreOneOrZero) {
    struct Row {
        const char* name;
        std::optional<int> stored;
        bool expected;
    };
    // No stored value means on, and of the stored numbers tried only 1 does: the 2 in the last row
    // reads as off.
    for (const Row& row : {Row{"first run", std::nullopt, true}, Row{"on", 1, true}, Row{"off", 0, false},
                           Row{"odd value", 2, false}}) {
        SCOPED_TRACE(row.name);
        engine::platform::Preferences fresh;
        if (row.stored) {
            fresh.SetInt("musicon", *row.stored);
            fresh.SetInt("soundfxon", *row.stored);
        }
        RimoAudio service(&fresh, sources, &loader);
        EXPECT_EQ(service.MusicEnabled(), row.expected);
        EXPECT_EQ(service.SoundFxEnabled(), row.expected);
        // Turns the stored value round after the first read. In the row "on", 1 becomes 0, yet the
        // service must still answer true.
        fresh.SetInt("musicon", row.expected ? 0 : 1);
        EXPECT_EQ(service.MusicEnabled(), row.expected) << "read once, then cached";
    }
    audio.SetMusicEnabled(false);
    audio.SetSoundFxEnabled(true);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.GetInt("musicon", -1), 0);
    EXPECT_EQ(prefs.GetInt("soundfxon", -1), 1);
    EXPECT_FALSE(audio.MusicEnabled());
}

TEST_F(AudioTest, SwitchedOffSoundsPlayNothingAndLookNothingUp) {
    audio.SetSoundFxEnabled(false);
    audio.SetMusicEnabled(false);
    // The loader has no horn, so a lookup would throw here. The switch must be checked before the
    // clip is sought.
    audio.PlayFx("horn");
    audio.PlayUi("click");
    audio.PlayMusic(MakeClip("theme"));
    EXPECT_TRUE(loader.loads.empty());
    EXPECT_TRUE(device().plays().empty());
}

TEST_F(AudioTest, PauseHoldsMusicButNotInterfaceSounds) {
    audio.PlayMusic(MakeClip("theme"));
    audio.PauseMusic();
    audio.PlayUi("click");
    // Plays are in order of request: index 0 is the theme, index 1 the click made during the
    // pause.
    const auto& plays = device().plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(device().isPaused(plays[0].voice));
    EXPECT_FALSE(device().isPaused(plays[1].voice));
    EXPECT_FALSE(plays[1].startedPaused);
    EXPECT_TRUE(plays[0].loop) << "the music source loops";
    audio.UnpauseMusic();
    EXPECT_FALSE(device().isPaused(plays[0].voice));
}

TEST_F(AudioTest, MusicSwitchOffKeepsTheTrackButSilencesTheNext) {
    audio.PlayMusic(MakeClip("theme", 30));
    audio.SetMusicEnabled(false);
    engine.Run(10);
    EXPECT_TRUE(sources->MusicAudioSource()->isPlaying());
    // The switch is consulted when a track is started. The running theme is left alone, and it
    // takes StopMusic to end it.
    audio.PlayMusic(MakeClip("other"));
    EXPECT_EQ(device().CountPlays("other"), 0u);
    audio.StopMusic();
    EXPECT_FALSE(sources->MusicAudioSource()->isPlaying());
}

TEST_F(AudioTest, VolumesGoToTheirSources) {
    audio.SetMusicVolume(0.25f);
    audio.SetFxAndUiVolume(0.5f);
    EXPECT_FLOAT_EQ(sources->MusicAudioSource()->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sources->UiAndFxAudioSource()->volume(), 0.5f);
    EXPECT_TRUE(sources->UiAndFxAudioSource()->ignoreListenerPause());
    EXPECT_FALSE(sources->MusicAudioSource()->ignoreListenerPause());
}

TEST(CatalogueTest, FirstExactNameWins) {
    const auto first = MakeClip("a1");
    const AudioBase clips({{"jump", first}, {"jump", MakeClip("a2")}, {"land", MakeClip("b")}});
    EXPECT_EQ(clips.Get("jump"), first);
    try {
        // Differs from a held name only in its capital letter, so the match must be
        // case-sensitive.
        clips.Get("Jump");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "[AudioBase] Can't find AudioClip with name: Jump");
    }
    // An entry without a clip is made on request (every time: the maker caches); a held clip wins.
    int made = 0;
    const auto later = MakeClip("c");
    const auto make = [&] {
        ++made;
        return later;
    };
    const AudioBase lazy({{"crash", nullptr, make}, {"land", first, make}});
    EXPECT_EQ(lazy.Get("crash"), later);
    EXPECT_EQ(lazy.Get("crash"), later);
    EXPECT_EQ(lazy.Get("land"), first);
    // Both requests for crash ran the maker; land added none, since its held clip was used.
    EXPECT_EQ(made, 2);
    const FxBase fxs({{"spark", "SparkFx"}, {"spark", "Other"}});
    EXPECT_EQ(fxs.Get("spark"), "SparkFx");
    try {
        fxs.Get("smoke");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "[FxBase] Can't find FX with name: smoke");
    }
}

// A window-like object with one marked button and whatever else a test puts in its list.
struct Playable final : IRimoUiSoundPlayable {
    // An entry joins a field name, the sound's name and a pointer to the control. The pointer may
    // be null or lead to something that is no control, which the failure test uses.
    std::vector<UiSoundField> fields;
    std::vector<UiSoundField> UiSoundFields() override { return fields; }
};

// Hands the click straight to the object's click handlers, with no pointer position or input
// involved.
void Click(engine::core::GameObject& object) {
    engine::ui::PointerEventData data(nullptr);
    engine::ui::ExecuteEvents::Execute<engine::ui::IPointerClickHandler>(
        &object, [&](engine::ui::IPointerClickHandler& h) { h.OnPointerClick(data); });
}

TEST_F(AudioTest, MarkedControlsClickWithTheirSound) {
    auto& buttonObject = engine::core::GameObject::Create("Play");
    auto& button = buttonObject.AddComponent<engine::ui::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Playable playable;
    playable.fields.push_back({"playButton", {"click"}, &button});
    RimoAudioUiPlayables::Bind(playable, audio);

    Click(buttonObject);
    Click(buttonObject);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(device().CountPlays("click"), 2u);

    // Once the button is destroyed and a frame has passed, the binding left behind must cause no
    // further sound.
    engine::core::Destroy(buttonObject);
    engine.Step();
    EXPECT_EQ(device().CountPlays("click"), 2u);
}

TEST_F(AudioTest, MarksOnAnythingButAClickableControlFail) {
    auto& object = engine::core::GameObject::Create("Label");
    auto& notAControl = object.AddComponent<engine::audio::AudioSource>();
    // The casts give both values one pointer type, without which the list in the loop would not
    // compile.
    for (engine::core::Behaviour* value : {static_cast<engine::core::Behaviour*>(&notAControl),
                                           static_cast<engine::core::Behaviour*>(nullptr)}) {
        Playable playable;
        playable.fields.push_back({"label", {"click"}, value});
        try {
            RimoAudioUiPlayables::Bind(playable, audio);
            FAIL();
        } catch (const std::invalid_argument& e) {
            // A search limited to position 0 is a starts-with test. What follows the prefix is
            // only searched for the type's name, whose capital P keeps the prefix's own "playable"
            // from matching.
            EXPECT_EQ(
                std::string(e.what()).rfind(
                    "Ui sound attribute can be applied only to UI.Button, UI.Toggle, sound playable: ", 0),
                0u);
            EXPECT_NE(std::string(e.what()).find("Playable"), std::string::npos) << e.what();
        }
    }
}

// The container is given references to local objects declared before it, so they outlive it. The
// template and the three bindings are in place before the installer runs, and the button is
// clicked only after Start, when its sound is hooked up.
TEST(AudioInstallerTest, BindsTheServiceAndHooksRegisteredPlayablesAtStart) {
    engine::core::Engine engine;
    engine::audio::AudioSystem system(engine, std::make_unique<RecordingAudioDevice>());
    RimoAudioSources::RegisterTemplate(engine.templates());
    engine::platform::Preferences prefs;
    CountingLoader loader;
    auto& buttonObject = engine::core::GameObject::Create("Settings");
    auto& button = buttonObject.AddComponent<engine::ui::Button>();
    Playable playable;
    playable.fields.push_back({"settingsButton", {"click"}, &button});

    engine::di::DiContainer container("ProjectContext");
    container.Bind<engine::platform::Preferences>().FromInstance(prefs);
    container.Bind<IAudioClipLoader>().FromInstance(loader);
    container.Bind<IRimoUiSoundPlayable>().FromInstance(playable);
    auto& installerObject = engine::core::GameObject::Create("[PROJECT CONTEXT]");
    auto& installer = installerObject.AddComponent<AudioInstaller>();
    installer.InstallInto(container);
    container.Start();

    auto& audio = container.Resolve<IRimoAudio>();
    // The interfaces and the class must lead to one object; separate instances would each cache
    // their own switches.
    EXPECT_EQ(&audio, &container.Resolve<RimoAudio>());
    EXPECT_EQ(&container.Resolve<IRimoAudioSettings>(), &container.Resolve<RimoAudio>());
    EXPECT_EQ(container.TryResolve<IRimoAudioSources>(), nullptr) << "the sources are RimoAudio's alone";
    auto* sources = engine::core::GameObject::Find(RimoAudioSources::kTemplateName);
    ASSERT_NE(sources, nullptr);
    EXPECT_TRUE(sources->GetComponent<RimoAudioSources>()->UiAndFxAudioSource()->ignoreListenerPause());

    Click(buttonObject);
    EXPECT_EQ(dynamic_cast<RecordingAudioDevice&>(system.device()).CountPlays("click"), 1u);
    container.Dispose();
}

}  // namespace
}  // namespace RimoUtils

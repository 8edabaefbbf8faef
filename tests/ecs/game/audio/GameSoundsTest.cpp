/*
 * Plays moments of a ride on a gameplay rig and checks which sound clips reach a recording audio
 * device. SoundRig passes the rig an install callback that builds the audio service and installs
 * the game sounds before the container starts. A test raises components, advances frames and reads
 * the clip names back from the device. The last test leaves the rig out and drives the sound
 * player directly against a service that throws.
 */
#include <gtest/gtest.h>

#include "systems/GameplayRig.h"

#include <ecs/game/audio/GameSoundInstaller.h>
#include <ecs/game/audio/GameSoundPlayer.h>

#include <rimoutils/IAudioClipLoader.h>
#include <rimoutils/IRimoAudioSources.h>
#include <rimoutils/RimoAudio.h>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSystem.h>
#include <engine/audio/RecordingAudioDevice.h>
#include <engine/core/Templates.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace doorzone::test {
namespace {

// A short clip under every path, named after its file: the recording device shows which clip played. That
// the game's own library serves each of them is the content's test.
class AnyClip final : public RimoUtils::IAudioClipLoader {
  public:
    // Keeps what follows the last slash, so a path ending in "/press" gives a clip named "press".
    // Without a slash, rfind returns npos, adding one wraps to zero and the whole path becomes the
    // name.
    engine::audio::AudioClipPtr Load(const std::string& fullPath) override {
        return engine::audio::AudioClip::FromSamples(fullPath.substr(fullPath.rfind('/') + 1),
                                                     std::vector<float>(64, 0.1f), 1, 22050);
    }
};

// A gameplay rig whose level makes sound: the audio service on a recording device, over the game's clips,
// with the level's sound player installed as the game scene installs it.
struct SoundRig {
    // The callback runs while the rig member is still being constructed, and it already uses
    // anyClip and sets device and audio.
    SoundRig()
        : rig(1, [this](engine::di::DiContainer& c) {
              auto system = std::make_shared<engine::audio::AudioSystem>(
                  engine::core::Engine::Current(), std::make_unique<engine::audio::RecordingAudioDevice>());
              // The cast gives null if the system holds another kind of device, and Played() would
              // then dereference null.
              device = dynamic_cast<engine::audio::RecordingAudioDevice*>(&system->device());
              c.Bind<engine::audio::AudioSystem>().FromInstance(system);
              auto& templates = engine::core::Engine::Current().templates();
              // Registered first, because Instantiate looks the template up by name.
              RimoUtils::RimoAudioSources::RegisterTemplate(templates);
              auto* sources = templates.Instantiate(RimoUtils::RimoAudioSources::kTemplateName)
                                  .GetComponent<RimoUtils::RimoAudioSources>();
              auto service = std::make_shared<RimoUtils::RimoAudio>(
                  &engine::platform::Platform::Current()->preferences(), sources, &anyClip);
              service->Initialize();
              audio = service.get();
              c.Bind<RimoUtils::IRimoAudio>().FromInstance(service);
              InstallGameSounds(c);
          }) {}

    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const auto& record : device->plays()) {
            clips.push_back(record.clip);
        }
        return clips;
    }

    AnyClip anyClip;
    engine::audio::RecordingAudioDevice* device = nullptr;
    RimoUtils::RimoAudio* audio = nullptr;
    // Declared last because members are initialised in order: placed earlier, its callback would
    // use anyClip before construction, and the null initialisers would then wipe device and audio.
    // It is also destroyed first, so the container is disposed of while the clip loader still
    // exists.
    GameplayRig rig;
};

// One row of the table: act is a plain function pointer, so its lambda can't capture, and clips is
// the exact sequence expected with sound on, where a repeated or extra clip fails too.
struct Moment {
    const char* name;
    void (*act)(GameplayRig&);
    std::vector<std::string> clips;
};

const Moment kMoments[] = {
    {"press",
     [](GameplayRig& rig) {
         rig.Press();
         rig.Frames();
     },
     {"press"}},
    {"side change",
     [](GameplayRig& rig) {
         rig.Swipe(true);
         rig.Frames(60);
     },
     {"side"}},
    {"pick-up",
     [](GameplayRig& rig) {
         rig.Raise<AddMoneyEventComponent>(rig.AddCar(true, 7).pickUp);
         rig.Frames();
     },
     {"coin"}},
    {"springboard",
     [](GameplayRig& rig) {
         rig.Raise<SpringboardEventComponent>(rig.world->NewEntity());
         rig.Frames(120);
     },
     {"springboard"}},
    {"ramp",
     [](GameplayRig& rig) {
         const engine::ecs::Entity ramp = rig.world->NewEntity();
         rig.world->GetOrAdd<RampComponent>(ramp);
         rig.Raise<RampEventComponent>(ramp);
         rig.Frames();
     },
     {"ramp"}},
    {"door crash, then the fail window",
     [](GameplayRig& rig) {
         rig.Raise<CrushEventComponent>(rig.AddCar(true, 7).doorEntity);
         // Long enough for the fail window's effect to follow the crash; the same count serves the
         // other rows that end with a window.
         rig.Frames(240);
     },
     {"crash", "fail"}},
    {"scooter hit, then the fail window",
     [](GameplayRig& rig) {
         const auto scooter = rig.AddScooter(5.24f, 40.0f);
         // The hit event sits on the player and names the struck object through goWith, unlike the
         // crash event, which sits on the door's entity.
         rig.world->GetOrAdd<HitEventComponent>(rig.player).goWith =
             engine::core::Ref(scooter.view->gameObject());
         rig.Frames(240);
     },
     {"scooter", "fail"}},
    {"gate with fireworks, then the win window",
     [](GameplayRig& rig) {
         // The player is marked as finishing before the gate's own event is raised, and both are
         // in place when the next frame runs.
         rig.world->GetOrAdd<OnFinishComponent>(rig.player);
         rig.Raise<FinishEventComponent>(rig.AddGate(5));
         rig.Frames(240);
     },
     {"gate", "fireworks", "win"}},
};

TEST(GameSounds, EachMomentOfARidePlaysItsEffectsOnceAndOnlyWithSoundOn) {
    for (const bool soundOn : {true, false}) {
        for (const Moment& moment : kMoments) {
            SCOPED_TRACE(std::string(moment.name) + (soundOn ? "" : ", sound off"));
            // A fresh rig for each case, so no recorded play or component carries over from the
            // one before.
            SoundRig sound;
            sound.audio->SetSoundFxEnabled(soundOn);
            sound.rig.Start();
            moment.act(sound.rig);
            EXPECT_EQ(sound.Played(), soundOn ? moment.clips : std::vector<std::string>{});
        }
    }
}

TEST(GameSounds, RapidPressesPlayOneTickButSpacedPressesEachPlayOne) {
    SoundRig sound;
    sound.rig.Start();
    for (int i = 0; i < 4; ++i) {
        sound.rig.Press();
        sound.rig.Frames();
    }
    // Four presses on consecutive frames give a single play.
    EXPECT_EQ(sound.device->CountPlays("press"), 1u);
    // Lets the quiet time after the last tick pass. The three presses that follow are seven frames
    // apart and add one play each: 1 + 3 = 4.
    sound.rig.Frames(6);
    for (int i = 0; i < 3; ++i) {
        sound.rig.Press();
        sound.rig.Frames(7);
    }
    EXPECT_EQ(sound.device->CountPlays("press"), 4u);
    // The rig starts the rider at 10.
    EXPECT_GT(sound.rig.Speed(), 10.0f) << "every press still speeds the rider up";
}

// An audio service whose effects all fail, as with a clip missing from the resources.
class BrokenAudio final : public RimoUtils::IRimoAudio {
  public:
    void PlayMusic(engine::audio::AudioClipPtr) override {}
    void StopMusic() override {}
    void PauseMusic() override {}
    void UnpauseMusic() override {}
    void PlayFx(const std::string& clip) override {
        // Counted before the throw, so failed attempts can be told from plays that were never
        // tried.
        ++attempts;
        throw std::invalid_argument("Ui clip with name " + clip + " in path Sound/Fx does not exist");
    }
    void PlayUi(const std::string&) override {}
    void SetMusicVolume(float) override {}
    void SetFxAndUiVolume(float) override {}
    int attempts = 0;
};

TEST(GameSounds, AMissingClipLeavesTheRideGoing) {
    BrokenAudio audio;
    // Built without a rig or container, with null as its second argument.
    GameSoundPlayer player(audio, nullptr);
    player.Initialize();
    // The service's exception has to stop inside Play, or it would escape into the caller's frame.
    EXPECT_NO_THROW(player.Play(EGameSound::Crash));
    EXPECT_NO_THROW(player.Play(EGameSound::Crash));
    EXPECT_EQ(audio.attempts, 2) << "tried again, in case the clip appears";
}

}  // namespace
}  // namespace doorzone::test

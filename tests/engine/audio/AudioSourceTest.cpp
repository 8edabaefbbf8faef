/*
 * Checks how play calls on AudioSource become voices on a device, using a RecordingAudioDevice
 * that notes the requests for inspection. The fixture creates the engine, then the AudioSystem
 * that owns the device, and keeps a raw pointer to read the records. Sources are made through game
 * objects and find the system without being handed it. Engine steps move the audio time on, and a
 * voice that does not loop ends once its length has passed. The tests outside the fixture cover
 * the recorder alone, sources without a system, and sources that outlive one.
 */
#include <engine/audio/AudioSource.h>

#include <gtest/gtest.h>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/RecordingAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

namespace engine::audio {
namespace {

// A clip of `seconds` of silence at 1 kHz: long enough to be audible to the bookkeeping, cheap to make.
AudioClipPtr Clip(const char* name, double seconds) {
    // At 1000 samples a second the sample count is the length in milliseconds, so 0.1 s gives 100
    // samples.
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f), 1,
                                  1000);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        auto device = std::make_unique<RecordingAudioDevice>();
        // Taken before the move, which leaves device empty. The pointer is valid for as long as
        // audio owns the recorder.
        recorder = device.get();
        audio = std::make_unique<AudioSystem>(engine, std::move(device));
    }
    AudioSource& Source(const char* name) {
        // The object's name is what the play records later show as the source.
        return core::GameObject::Create(name).AddComponent<AudioSource>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step();
        }
    }

    core::Engine engine;  // headless, 1/60 s frames
    RecordingAudioDevice* recorder = nullptr;
    // Declared after engine, so it is destroyed first and does not outlive the engine it refers
    // to.
    std::unique_ptr<AudioSystem> audio;
};

// A soak plays hundreds of thousands of sounds headless: the record keeps only the recent ones.
TEST(RecordingAudioDevice, KeepsTheRecentPlaysOnly) {
    RecordingAudioDevice device;
    constexpr std::size_t kPlays = 3 * RecordingAudioDevice::kKeptRecords + 5;
    for (std::size_t i = 0; i < kPlays; ++i) {
        VoiceRequest request;
        request.clip = Clip(i + 1 == kPlays ? "last" : "tick", 0.001);
        // Stopping each voice at once makes the list of stops grow with the list of plays, so both
        // limits are tested.
        device.Stop(device.Play(request));
    }
    EXPECT_GE(device.plays().size(), RecordingAudioDevice::kKeptRecords);
    // The upper bound leaves room for dropping old records in batches: the list may grow to just
    // under twice kKeptRecords before it is cut.
    EXPECT_LT(device.plays().size(), 2 * RecordingAudioDevice::kKeptRecords);
    EXPECT_EQ(device.plays().back().clip, "last");
    EXPECT_LT(device.stops().size(), 2 * RecordingAudioDevice::kKeptRecords);
}

TEST_F(AudioSourceTest, PlayRecordsEachSoundOnceWithItsSettings) {
    AudioSource& source = Source("Player");
    source.SetClip(Clip("coin", 1.0));
    source.SetVolume(0.5f);
    Frames(3);
    source.Play();
    source.PlayOneShot(Clip("door", 1.0), 0.5f);

    ASSERT_EQ(recorder->plays().size(), 2u);
    const PlayRecord& play = recorder->plays()[0];
    EXPECT_EQ(play.clip, "coin");
    EXPECT_EQ(play.source, "Player");
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
    // The record holds the frame count at the moment of Play, here after three steps.
    EXPECT_EQ(play.frame, 3);
    EXPECT_FALSE(play.oneShot);
    EXPECT_TRUE(recorder->plays()[1].oneShot);
    // A one-shot's own scale is multiplied by the volume of its source: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(recorder->plays()[1].volume, 0.25f);
    EXPECT_EQ(recorder->CountPlays("coin"), 1u);
    EXPECT_TRUE(source.isPlaying());

    // Play again restarts the clip (the old voice is stopped); the one-shot goes on.
    const VoiceId first = play.voice;
    // The voice id was copied before this call because play refers to an entry in the record list,
    // and this call appends to that list.
    source.Play();
    EXPECT_EQ(recorder->CountPlays("coin"), 2u);
    EXPECT_EQ(recorder->stops(), std::vector<VoiceId>{first});
    EXPECT_TRUE(recorder->IsPlaying(recorder->plays()[1].voice));

    // Stop ends the one-shots of the source along with its main clip, which is why no voice is
    // left.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(recorder->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, SoundsEndAfterTheirLengthUnlessLooping) {
    AudioSource& once = Source("Once");
    once.SetClip(Clip("short", 0.1));
    once.Play();
    AudioSource& fast = Source("Fast");
    // The voice lasts 0.1 / 2 = 0.05 s and is over after 4 frames, while the same clip at normal
    // pitch still runs.
    fast.SetPitch(2.0f);
    fast.SetClip(Clip("short", 0.1));
    fast.Play();
    AudioSource& looping = Source("Loop");
    looping.SetClip(Clip("music", 0.1));
    looping.SetLoop(true);
    looping.Play();

    Frames(4);  // 0.067 s
    EXPECT_TRUE(once.isPlaying());
    EXPECT_FALSE(fast.isPlaying()) << "twice the pitch halves the length";
    Frames(3);  // 0.117 s
    EXPECT_FALSE(once.isPlaying());
    // 67 frames in all are about 1.12 s, more than eleven times the length of the looping clip.
    Frames(60);
    EXPECT_TRUE(looping.isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    AudioSource& music = Source("Music");
    music.SetClip(Clip("music", 10.0));
    music.SetLoop(true);
    AudioSource& ui = Source("Ui");
    ui.SetIgnoreListenerPause(true);
    music.Play();

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    ui.PlayOneShot(Clip("click", 0.05));
    AudioSource& late = Source("Late");
    late.SetClip(Clip("coin", 1.0));
    late.Play();

    // The records follow the order of the play calls: 0 is the music, 1 the click and 2 the coin.
    const auto& plays = recorder->plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_TRUE(recorder->isPaused(plays[0].voice));
    EXPECT_FALSE(plays[1].startedPaused) << "the interface sound plays through the pause";
    EXPECT_TRUE(plays[2].startedPaused) << "a sound started during the pause waits for it to end";
    // 10 frames are 0.167 s, well past the 0.05 s of the click. A held voice still counts as
    // playing, so isPlaying and isPaused can both be true.
    Frames(10);
    EXPECT_FALSE(ui.isPlaying());
    EXPECT_TRUE(late.isPlaying()) << "held sounds do not run out while paused";

    // A source's own pause survives the end of the listener pause.
    late.Pause();
    // A voice is held while either its source or the listener is paused. Ending the listener pause
    // therefore frees the music, but the coin also needs its own UnPause.
    AudioListener::SetPause(false);
    EXPECT_FALSE(recorder->isPaused(plays[0].voice));
    EXPECT_TRUE(recorder->isPaused(plays[2].voice));
    late.UnPause();
    EXPECT_FALSE(recorder->isPaused(plays[2].voice));
}

TEST_F(AudioSourceTest, VolumeMuteAndMasterApplyToPlayingSounds) {
    AudioSource& source = Source("Fx");
    source.SetClip(Clip("engine", 5.0));
    source.Play();
    source.PlayOneShot(Clip("coin", 5.0), 0.5f);
    const VoiceId main = recorder->plays()[0].voice;
    const VoiceId shot = recorder->plays()[1].voice;

    struct Step {
        const char* what;
        std::function<void()> change;
        float mainVolume;
        float shotVolume;
    };
    // The steps build on each other, so their order matters. A voice's volume is the source volume
    // clamped to 1, times the one-shot scale, times the master volume, or 0 when muted. With the
    // source at 1.0 and the master at 0.5, the main voice gets 0.5 and the one-shot 0.5 * 0.5 =
    // 0.25. Muting keeps the set volume, so unmuting brings these values back.
    const std::vector<Step> steps = {
        {"volume", [&] { source.SetVolume(0.8f); }, 0.8f, 0.4f},
        {"clamped", [&] { source.SetVolume(3.0f); }, 1.0f, 0.5f},
        {"master", [&] { audio->SetMasterVolume(0.5f); }, 0.5f, 0.25f},
        {"mute", [&] { source.SetMute(true); }, 0.0f, 0.0f},
        {"unmute", [&] { source.SetMute(false); }, 0.5f, 0.25f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_FLOAT_EQ(recorder->volumeOf(main), step.mainVolume);
        EXPECT_FLOAT_EQ(recorder->volumeOf(shot), step.shotVolume);
    }
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsAndInactiveSourcesStaySilent) {
    AudioSource& a = Source("A");
    a.SetClip(Clip("loop", 1.0));
    a.SetLoop(true);
    a.Play();
    a.SetEnabled(false);
    EXPECT_FALSE(a.isPlaying());
    a.Play();
    EXPECT_EQ(recorder->plays().size(), 1u) << "a disabled source plays nothing";

    AudioSource& b = Source("B");
    b.SetClip(Clip("loop", 1.0));
    b.Play();
    core::GameObject& object = b.gameObject();
    core::Destroy(object);
    // The frame lets the destruction be carried out before the voices are counted. Neither b nor
    // object may be used after it.
    Frames(1);
    EXPECT_EQ(recorder->voiceCount(), 0u);

    AudioSource& noClip = Source("Empty");
    noClip.Play();
    noClip.PlayOneShot(nullptr);
    // The two records are the first play of A and the play of B. A source without a clip and a
    // null one-shot add none.
    EXPECT_EQ(recorder->plays().size(), 2u);
}

TEST(AudioSourceWithoutSystem, IsSilent) {
    core::Engine engine;
    AudioSource& source = core::GameObject::Create("Lonely").AddComponent<AudioSource>();
    source.SetClip(Clip("coin", 1.0));
    source.Play();
    source.PlayOneShot(Clip("coin", 1.0));
    EXPECT_FALSE(source.isPlaying());
    AudioListener::SetPause(true);
    // Without a system there is nothing to hold the pause, so the request has no effect and the
    // state reads false.
    EXPECT_FALSE(AudioListener::pause());
}

TEST(AudioSourceAcrossSystems, OldHandlesNeverReachTheNextSystemsSounds) {
    core::Engine engine;
    AudioSource& old = core::GameObject::Create("Old").AddComponent<AudioSource>();
    old.SetClip(Clip("loop", 1.0));
    old.SetLoop(true);
    auto first = std::make_unique<AudioSystem>(engine, std::make_unique<RecordingAudioDevice>());
    old.Play();
    // The source outlives the system that played its sound and still has what it kept from that
    // voice.
    first.reset();

    auto device = std::make_unique<RecordingAudioDevice>();
    RecordingAudioDevice* recorder = device.get();
    AudioSystem second(engine, std::move(device));
    AudioSource& fresh = core::GameObject::Create("Fresh").AddComponent<AudioSource>();
    fresh.SetClip(Clip("loop", 1.0));
    fresh.SetLoop(true);
    fresh.Play();
    // A new device may give out a voice number that was used before. The calls on old must
    // therefore not be applied by number alone, or they would mute and stop the fresh sound.
    old.SetVolume(0.0f);
    old.Stop();
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_FLOAT_EQ(recorder->volumeOf(recorder->plays()[0].voice), 1.0f);
}

}  // namespace
}  // namespace engine::audio

/*
 * Checks which audio device gets opened and how the SDL mixer device tracks and mixes voices. The
 * SDL driver is chosen through environment variables, which have to be set before OpenAudioDevice
 * is called. The dummy driver serves for voice bookkeeping, and the disk driver makes the mixed
 * output readable. Playback runs in real time, so the tests poll with a generous deadline instead
 * of sleeping for a fixed time.
 */
#include <engine/audio/AudioDevice.h>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <engine/core/Log.h>

#include <test_support/TempFolder.h>

namespace engine::audio {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Selects an SDL audio driver for the duration of a test.
class AudioDriver {
  public:
    // SDL reads this variable when its audio starts. Declare the object before the device, so that
    // the device is also destroyed before the variable is removed.
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

// The sign flips every 24 samples, so one period is 48 samples, or 1000 Hz at the default rate.
// Samples sit at full scale, which makes the peak of the mix equal to the voice's volume.
AudioClipPtr Square(double seconds, int rate = 48000) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 24) % 2 == 0 ? 1.0f : -1.0f;
    }
    return AudioClip::FromSamples("square", std::move(samples), 1, rate);
}

// The defaults describe an audible sound that plays once.
VoiceRequest Request(AudioClipPtr clip, float volume = 1.0f, bool loop = false, bool paused = false) {
    VoiceRequest request;
    request.clip = std::move(clip);
    request.volume = volume;
    request.loop = loop;
    request.paused = paused;
    return request;
}

TEST(MixerDevice, WithoutAnOutputFallsBackToTheNullDevice) {
    AudioDriver driver("no-such-driver");
    core::LogCapture log;
    auto device = OpenAudioDevice(false);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name(), "null");
    // The null device also hands out a non-zero voice id, so callers need no special case when
    // there is no sound output.
    EXPECT_NE(device->Play(Request(Square(0.1))), 0u);
}

TEST(MixerDevice, HeadlessRunsRecord) {
    EXPECT_EQ(OpenAudioDevice(true)->name(), "recording");
}

TEST(MixerDevice, TracksVoicesOnRealChannels) {
    AudioDriver driver("dummy");
    auto device = OpenAudioDevice(false);
    ASSERT_EQ(device->name(), "sdl-mixer");

    const VoiceId shortVoice = device->Play(Request(Square(0.05)));
    // A looping voice and a paused one accompany the short one, to show later that only the voice
    // that ran out is reported as finished.
    const VoiceId loopVoice = device->Play(Request(Square(0.05), 1.0f, true));
    const VoiceId held = device->Play(Request(Square(0.05), 1.0f, false, true));
    ASSERT_NE(shortVoice, 0u);
    EXPECT_TRUE(device->IsPlaying(shortVoice));

    // More voices than the initial channel count: the device grows instead of dropping sounds.
    std::vector<VoiceId> many;
    for (int i = 0; i < 40; ++i) {
        // These loop so that none can end by itself before all 40 are checked.
        many.push_back(device->Play(Request(Square(0.05), 1.0f, true)));
    }
    EXPECT_TRUE(std::all_of(many.begin(), many.end(), [&](VoiceId v) { return device->IsPlaying(v); }));
    for (VoiceId v : many) {
        device->Stop(v);
    }
    EXPECT_FALSE(device->IsPlaying(many.front()));

    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // The deadline only limits a hang. Normally the loop ends soon after the 0.05 s clip has
    // played.
    while (device->IsPlaying(shortVoice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        device->Update(0.01);
    }
    EXPECT_FALSE(device->IsPlaying(shortVoice));
    EXPECT_TRUE(device->IsPlaying(loopVoice));
    EXPECT_TRUE(device->IsPlaying(held)) << "a paused voice waits";
    device->Stop(loopVoice);
    EXPECT_FALSE(device->IsPlaying(loopVoice));
}

// The disk driver writes the mixed output to a file: check that volume and pause reach the real mix.
TEST(MixerDevice, MixesClipsAtTheirVolume) {
    const doorzone::test::TempFolder folder;
    const fs::path out = folder.path() / "mix.raw";
    struct Case {
        float volume;
        bool paused;
        float expectedPeak;
    };
    // The expected peak is the volume times a full-scale sample, or 0 for a paused voice, which
    // must add nothing to the mix.
    for (const Case c : {Case{1.0f, false, 1.0f}, Case{0.25f, false, 0.25f}, Case{1.0f, true, 0.0f}}) {
        SCOPED_TRACE(c.volume);
        // Removes the previous case's output, so the size polled below belongs to this run alone.
        fs::remove(out);
        AudioDriver driver("disk");
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        {
            // The inner scope destroys the device before the file is read, so the driver has
            // finished writing by then.
            auto device = OpenAudioDevice(false);
            ASSERT_EQ(device->name(), "sdl-mixer");
            const VoiceId voice = device->Play(Request(Square(0.1), c.volume, false, c.paused));
            const auto deadline = std::chrono::steady_clock::now() + 30s;
            // 48000 frames * 2 channels * 4 bytes / 4 = 96000 bytes, a quarter second of stereo
            // float output. That is well past the 0.1 s clip.
            while (fs::file_size(out) < 48000 * 2 * 4 / 4 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(10ms);
            }
            // By now the clip has run out, so only a paused voice still counts as playing.
            EXPECT_EQ(device->IsPlaying(voice), c.paused);
        }
        std::ifstream in(out, std::ios::binary);
        // The file has no header: it is plain float samples, so its size divided by four is the
        // sample count.
        std::vector<float> mixed(fs::file_size(out) / sizeof(float));
        in.read(reinterpret_cast<char*>(mixed.data()),
                static_cast<std::streamsize>(mixed.size() * sizeof(float)));
        float peak = 0.0f;
        for (float s : mixed) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_NEAR(peak, c.expectedPeak, 0.02f);
        unsetenv("SDL_DISKAUDIOFILE");
    }
}

}  // namespace
}  // namespace engine::audio

/*
 * Checks how audio clips are made from raw samples, from encoded bytes, from a file and from a
 * resource path. Whatever the source, a clip ends up as interleaved float samples with a channel
 * count and a rate, from which its length follows. Failure is reported as a null pointer, and the
 * tests also pin down which failures are logged as errors and which are left to the caller.
 */
#include <engine/audio/AudioClip.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>

#include "WavWriter.h"

#include <test_support/TempFolder.h>

namespace engine::audio {
namespace {

namespace fs = std::filesystem;

TEST(AudioClip, FromSamplesChecksLayout) {
    core::LogCapture log;
    // Three channels over two samples, zero channels and a zero rate are all refused. The error
    // names the clip.
    EXPECT_EQ(AudioClip::FromSamples("bad", {0.f, 0.f}, 3, 44100), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("bad", {0.f, 0.f}, 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("bad", {0.f, 0.f}, 1, 0), nullptr);
    EXPECT_TRUE(log.Contains("bad", spdlog::level::err));

    // A dangling half frame is dropped rather than read past the end later.
    auto clip = AudioClip::FromSamples("beep", {0.1f, 0.2f, 0.3f}, 2, 8000);
    ASSERT_NE(clip, nullptr);
    // Three samples in two channels make one whole frame, and the 0.3 is dropped. The length
    // counts frames and not samples, hence 1 / 8000 s.
    EXPECT_EQ(clip->frames(), 1);
    EXPECT_DOUBLE_EQ(clip->length(), 1.0 / 8000.0);
    // An empty sample list is accepted, unlike a bad layout, and two clips that exist at once have
    // different ids.
    EXPECT_NE(clip->id(), AudioClip::FromSamples("other", {}, 1, 8000)->id());
}

// MakeWav gets the format tag first: 1 is integer PCM and 3 is float. 16-bit samples divide by
// 32768, so 16384 becomes 0.5. 8-bit WAV samples are unsigned around 128, so 192 becomes (192 -
// 128) / 128 = 0.5 and 64 becomes -0.5.
TEST(AudioClip, DecodesWavFormatsToFloat) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> wav;
        int channels;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"16-bit mono",
         MakeWav(1, 1, 8000, 16, Bytes(std::vector<std::int16_t>{0, 16384, -32768})),
         1,
         {0.0f, 0.5f, -1.0f}},
        {"8-bit stereo", MakeWav(1, 2, 8000, 8, {128, 192, 64, 128}), 2, {0.0f, 0.5f, -0.5f, 0.0f}},
        {"float mono", MakeWav(3, 1, 8000, 32, Bytes(std::vector<float>{0.25f, -0.75f})), 1, {0.25f, -0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::Decode("tone", c.wav);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), 8000);
        // Must stop the test on a mismatch, because the loop indexes the clip by the expected
        // size.
        ASSERT_EQ(clip->samples().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(clip->samples()[i], c.expected[i], 0.01f) << "sample " << i;
        }
    }
}

// Vorbis is lossy, so the test compares the clip's properties and its peak instead of single
// samples.
TEST(AudioClip, DecodesOggVorbis) {
    auto clip = AudioClip::Load(DOORZONE_AUDIO_TEST_DATA "/tone.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 0.1, 0.01);
    float peak = 0.0f;
    for (float s : clip->samples()) {
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_GT(peak, 0.5f);  // a full-scale sine, not silence
}

TEST(AudioClip, BadFilesAreLoggedAndGiveNull) {
    core::LogCapture log;
    auto wav = MakeWav(1, 1, 8000, 16, Bytes(std::vector<std::int16_t>{1, 2, 3, 4}));
    // The cases fail at different depths: no data, no known signature, a WAV cut off before its
    // format fields, and a correct Ogg signature with no usable page behind it.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated wav header", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 20)},
        {"ogg magic only", {'O', 'g', 'g', 'S', 0, 0, 0}},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(AudioClip::Decode("broken", bytes), nullptr);
    }
    // For a file that cannot be opened, the error must contain the path, so that the log shows
    // which one it was.
    EXPECT_EQ(AudioClip::Load("/nonexistent/sound.wav"), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/sound.wav", spdlog::level::err));
}

TEST(AudioClip, LoadsResourcesByPathWithoutExtension) {
    const doorzone::test::TempFolder folder;
    const fs::path root = folder.path();
    fs::create_directories(root / "Sound/Fx");
    // 800 samples at 8000 per second give the 0.1 s expected below.
    const auto wav = MakeWav(1, 1, 8000, 16, Bytes(std::vector<std::int16_t>(800, 1000)));
    std::ofstream(root / "Sound/Fx/coin.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    fs::copy_file(DOORZONE_AUDIO_TEST_DATA "/tone.ogg", root / "Sound/Fx/whoosh.ogg");
    std::ofstream(root / "Sound/Fx/broken.wav") << "not audio";

    core::EngineConfig config;
    // LoadResource resolves its paths under the engine's data root, so the engine must exist
    // before the first load.
    config.dataRoot = root;
    core::Engine engine(config);
    // Starts after the engine is up, so it holds only what the loads themselves report.
    core::LogCapture log;

    auto coin = AudioClip::LoadResource("Sound/Fx/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "coin");
    EXPECT_NEAR(coin->length(), 0.1, 1e-9);
    ASSERT_NE(AudioClip::LoadResource("Sound/Fx/whoosh"), nullptr);
    // A path that already has its extension resolves as well.
    EXPECT_NE(AudioClip::LoadResource("Sound/Fx/coin.wav"), nullptr);

    EXPECT_EQ(AudioClip::LoadResource("Sound/Fx/missing"), nullptr);
    EXPECT_FALSE(log.Contains("missing", spdlog::level::err))
        << "a missing resource is the caller's to report";

    // Unlike a missing resource, one that is found but cannot be decoded is logged by the loader,
    // since the null result alone would not tell the two apart.
    EXPECT_EQ(AudioClip::LoadResource("Sound/Fx/broken"), nullptr);
    EXPECT_TRUE(log.Contains("broken", spdlog::level::err));
}

}  // namespace
}  // namespace engine::audio

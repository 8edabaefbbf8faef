/*
 * Measures the generated clips directly and then tests how ProceduralSoundLibrary hands them out.
 * Rms and Brightness turn samples into loudness and harshness figures that can be held to limits.
 * The library tests play clips through RimoAudio onto a recording device, and let several threads
 * ask for the same clips while the background maker runs. Clip identity is checked by pointer:
 * whoever asks first, later callers must get the same object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <content/audio/ProceduralSoundLibrary.h>
#include <content/audio/ProceduralSounds.h>
#include <engine/audio/AudioSystem.h>
#include <engine/audio/RecordingAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/platform/Preferences.h>
#include <rimoutils/RimoAudio.h>

namespace doorzone {
namespace {

// Needs at least one sample, since an empty clip would divide zero by zero.
double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (const float x : s) {
        sum += static_cast<double>(x) * x;
    }
    return std::sqrt(sum / static_cast<double>(s.size()));
}

// RMS of the sample-to-sample change over the RMS: 2 sin(pi f / rate) for a sine of f Hz, so it rises
// with brightness. 0.6 is a sine of about 4.2 kHz at 44.1 kHz.
double Brightness(const std::vector<float>& s) {
    // There is one change fewer than there are samples. For 1, -1, 1, -1 the three changes have
    // size 2, so the result is sqrt(12 / 3) / 1 = 2, the highest possible. A silent clip gives
    // NaN, which fails the caller's limit.
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double d = static_cast<double>(s[i]) - s[i - 1];
        sum += d * d;
    }
    return std::sqrt(sum / static_cast<double>(s.size() - 1)) / Rms(s);
}

TEST(ProceduralSoundsTest, EveryClipIsAudibleSoftAndUnclipped) {
    struct Row {
        const char* name;
        std::vector<float> (*make)(int);
        // The music row comes to about 8.571 seconds.
        double seconds;
        bool loops;
    };
    for (const Row& row :
         {Row{"click", ProceduralSounds::Click, 0.04, false}, Row{"coin", ProceduralSounds::Coin, 0.4, false},
          Row{"whoosh", ProceduralSounds::Whoosh, 0.45, false},
          Row{"crash", ProceduralSounds::Crash, 0.8, false},
          Row{"music", ProceduralSounds::MusicLoop, 16 * 60.0 / 112.0, true}}) {
        SCOPED_TRACE(row.name);
        const auto samples = row.make(ProceduralSounds::kSampleRate);
        // The tolerance of a millisecond is about 44 samples at 44.1 kHz. A wrong length stops the
        // test before the samples are examined.
        ASSERT_NEAR(static_cast<double>(samples.size()) / ProceduralSounds::kSampleRate, row.seconds, 0.001);
        float peak = 0.0f;
        for (const float s : samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.71f);
        EXPECT_GT(Rms(samples), 0.05);
        EXPECT_LT(Brightness(samples), 0.6);
        if (row.loops) {
            // The wrap from the last sample to the first is no bigger a step than the sound takes anyway.
            double largestStep = 0.0;
            for (std::size_t i = 1; i < samples.size(); ++i) {
                largestStep =
                    std::max(largestStep, std::abs(static_cast<double>(samples[i]) - samples[i - 1]));
            }
            EXPECT_LE(std::abs(static_cast<double>(samples.front()) - samples.back()), largestStep);
        } else {
            EXPECT_EQ(samples.front(), 0.0f);
            EXPECT_EQ(samples.back(), 0.0f);
        }
        // Compares every sample exactly, so a generator must not depend on the clock or on random
        // state carried over between calls.
        EXPECT_EQ(samples, row.make(ProceduralSounds::kSampleRate)) << "the same every time";
    }
}

TEST(ProceduralSoundLibraryTest, ServesTheAudioServicesPathsAndTheCatalogue) {
    engine::core::Engine engine;
    engine::audio::AudioSystem system(engine, std::make_unique<engine::audio::RecordingAudioDevice>());
    // The template has to be registered before it can be instantiated by name.
    RimoUtils::RimoAudioSources::RegisterTemplate(engine.templates());
    auto* sources = engine.templates()
                        .Instantiate(RimoUtils::RimoAudioSources::kTemplateName)
                        .GetComponent<RimoUtils::RimoAudioSources>();
    engine::platform::Preferences prefs;
    ProceduralSoundLibrary library;
    // Preferences, sources and library are passed as plain pointers. They are declared earlier, so
    // they are still alive when audio is destroyed.
    RimoUtils::RimoAudio audio(&prefs, sources, &library);
    audio.Initialize();

    audio.PlayUi(ProceduralSoundLibrary::kClick);
    audio.PlayFx(ProceduralSoundLibrary::kCoin);
    audio.PlayFx(ProceduralSoundLibrary::kWhoosh);
    audio.PlayFx(ProceduralSoundLibrary::kCrash);
    // The refused call must not reach the device either: click is expected to count one play
    // below, the one from PlayUi.
    EXPECT_THROW(audio.PlayFx(ProceduralSoundLibrary::kClick), std::invalid_argument)
        << "click is a UI sound";
    const auto catalogue = library.MakeAudioBase();
    audio.PlayMusic(catalogue.Get(ProceduralSoundLibrary::kMusic));

    // The audio system owns the device, so the test gets it back through the system. A cast to the
    // wrong type would throw.
    auto& device = dynamic_cast<engine::audio::RecordingAudioDevice&>(system.device());
    for (const char* name : {"click", "coin", "whoosh", "crash", "music"}) {
        EXPECT_EQ(device.CountPlays(name), 1u) << name;
        EXPECT_EQ(catalogue.Get(name), library.Get(name)) << "clips are made once";
    }
    // Unknown names and paths give null, not an exception.
    EXPECT_EQ(library.Get("horn"), nullptr);
    EXPECT_EQ(library.Load("Sound/Fx/horn"), nullptr);
}

TEST(ProceduralSoundLibraryTest, MakesEachClipOnceWhoeverAsksFirstAndTheCatalogueOutlivesTheLibrary) {
    const std::vector<std::string> names{"music", "level-music", "click", "win", "press"};
    // Declared outside the block so that it is still there after the library has been destroyed.
    RimoUtils::AudioBase catalogue;
    std::vector<engine::audio::AudioClipPtr> seen;
    {
        ProceduralSoundLibrary library;
        catalogue = library.MakeAudioBase();
        for (const auto& entry : catalogue.clips) {
            // Reads the stored field directly, because Get would make the clip.
            EXPECT_EQ(entry.AudioClip, nullptr) << entry.Name << " is made when asked for, not up front";
        }
        library.MakeInBackground();
        // The background maker, the catalogue and the library race for the same clips.
        std::vector<std::vector<engine::audio::AudioClipPtr>> got(4);
        std::vector<std::thread> askers;
        for (std::size_t t = 0; t < got.size(); ++t) {
            // The index is captured by value because the loop changes it. Even threads ask the
            // catalogue, odd ones the library.
            askers.emplace_back([&, t] {
                for (const auto& name : names) {
                    got[t].push_back(t % 2 == 0 ? catalogue.Get(name) : library.Get(name));
                }
            });
        }
        for (auto& asker : askers) {
            asker.join();
        }
        seen = got[0];
        for (const auto& clips : got) {
            // Equal pointers from all four threads mean that no clip was made twice.
            EXPECT_EQ(clips, seen);
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            ASSERT_NE(seen[i], nullptr) << names[i];
            EXPECT_EQ(seen[i]->name(), names[i]);
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The library is gone by now, yet the catalogue still returns the very same clips.
        EXPECT_EQ(catalogue.Get(names[i]), seen[i]);
    }
    EXPECT_NE(catalogue.Get("fail"), nullptr) << "a clip the stopped maker never reached is still made";
}

TEST(ProceduralSoundLibraryTest, ALibraryDestroyedWhileItsMakerRunsStopsCleanly) {
    // There is nothing to assert: a crash or a hang is the failure. The destructor runs at the end
    // of each pass, possibly while clips are still being made, and the second MakeInBackground
    // call must be harmless as well.
    for (int i = 0; i < 3; ++i) {
        ProceduralSoundLibrary library;
        library.MakeInBackground();
        library.MakeInBackground();
    }
}

}  // namespace
}  // namespace doorzone

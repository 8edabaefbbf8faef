/*
 * Measures the samples of each generated clip and checks that the library serves it under the name
 * or path that is asked for. Recipes without a folder are loops found through the audio base, the
 * others are effects loaded by path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <content/audio/GameSounds.h>
#include <content/audio/ProceduralSoundLibrary.h>
#include <ecs/game/audio/EGameSound.h>
#include <rimoutils/RimoAudio.h>

namespace doorzone {
namespace {

TEST(GameSoundsTest, EveryRideClipIsFiniteUnclippedSeamlessAndServedByTheLibrary) {
    ProceduralSoundLibrary library;
    for (const GameSounds::Recipe& recipe : GameSounds::Recipes()) {
        SCOPED_TRACE(recipe.name);
        const auto samples = recipe.make(ProceduralSounds::kSampleRate);
        ASSERT_GT(samples.size(), 1000u);
        float peak = 0.0f;
        for (const float s : samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.15f);
        EXPECT_LE(peak, 0.71f);
        // A loop plays its first sample right after its last, so the gap between them is what
        // counts. An effect has to begin and end at exactly zero.
        if (recipe.folder == nullptr) {
            EXPECT_LT(std::abs(samples.front() - samples.back()), 0.05f) << "a loop wraps without a jump";
            EXPECT_NE(library.MakeAudioBase().Get(recipe.name), nullptr);
        } else {
            EXPECT_EQ(samples.front(), 0.0f);
            EXPECT_EQ(samples.back(), 0.0f);
            EXPECT_EQ(library.Load(std::string(recipe.folder) + "/" + recipe.name), library.Get(recipe.name));
        }
        EXPECT_EQ(samples, recipe.make(ProceduralSounds::kSampleRate)) << "the same every time";
    }
}

TEST(GameSoundsTest, EveryMomentOfARideHasItsEffectInTheLibrary) {
    ProceduralSoundLibrary library;
    // Walks the enum by number, so its values must run from 0 without gaps and Fail must stay
    // last; a value added after it would go untested.
    for (int i = 0; i <= static_cast<int>(EGameSound::Fail); ++i) {
        const char* clip = ClipName(static_cast<EGameSound>(i));
        SCOPED_TRACE(clip);
        const auto found = library.Load(std::string(RimoUtils::RimoAudio::kFxPath) + "/" + clip);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name(), clip) << "the name the recording device reports in the ride's sound tests";
    }
}

}  // namespace
}  // namespace doorzone

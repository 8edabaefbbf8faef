/*
 * Checks that each ride recipe makes a finite, audible clip with clean ends, the same on every
 * call, and that ProceduralSoundLibrary serves it. A null folder marks a loop, which is looked up
 * in the catalogue; the others are loaded by path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <content/audio/GameSounds.h>
#include <content/audio/ProceduralSoundLibrary.h>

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
        if (recipe.folder == nullptr) {
            EXPECT_LT(std::abs(samples.front() - samples.back()), 0.05f) << "a loop wraps without a jump";
            EXPECT_NE(library.MakeAudioBase().Get(recipe.name), nullptr);
        } else {
            // One-shots start and end at zero so that playback does not begin or stop with a jump.
            // Load by folder and name must return the very clip that Get returns.
            EXPECT_EQ(samples.front(), 0.0f);
            EXPECT_EQ(samples.back(), 0.0f);
            EXPECT_EQ(library.Load(std::string(recipe.folder) + "/" + recipe.name), library.Get(recipe.name));
        }
        EXPECT_EQ(samples, recipe.make(ProceduralSounds::kSampleRate)) << "the same every time";
    }
}

}  // namespace
}  // namespace doorzone

#pragma once

#include <vector>

// The game's sounds, synthesised in code: mono float samples in -1..1, soft-edged so nothing clicks or
// clips. Every call makes the same samples for the same rate.
namespace doorzone::ProceduralSounds {

inline constexpr int kSampleRate = 44100;

// A short, bright tick for buttons (40 ms).
std::vector<float> Click(int sampleRate = kSampleRate);
// Two rising bell notes for a pick-up (0.4 s).
std::vector<float> Coin(int sampleRate = kSampleRate);
// Airy noise swelling and fading, for a jump or a swipe (0.45 s).
std::vector<float> Whoosh(int sampleRate = kSampleRate);
// A low thump under a muffled rattle, for a crash (0.8 s).
std::vector<float> Crash(int sampleRate = kSampleRate);
// Four bars at 112 beats per minute (C, A minor, F, G): a melody over a bass line. Its tails wrap around,
// so it loops without a seam.
std::vector<float> MusicLoop(int sampleRate = kSampleRate);

}  // namespace doorzone::ProceduralSounds

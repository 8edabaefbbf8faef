#pragma once

#include <span>
#include <vector>

#include <content/audio/ProceduralSounds.h>

// The ride's own sounds, synthesised like the rest: mono float samples in -1..1, the same on every call.
// Effects are one-shots that start and end at silence; the level music loops without a seam.
namespace doorzone::GameSounds {

// How the clip library finds a sound: its name, the audio service's folder it is served under ("Sound/Fx"
// or "Sound/Ui"; null for music, which is played from the catalogue) and its synthesiser.
struct Recipe {
    const char* name;
    const char* folder;
    std::vector<float> (*make)(int);
};

// Every clip below, under the names gameplay plays them by.
std::span<const Recipe> Recipes();

// A soft, low tick for a pedal press; deliberately quiet, it repeats a lot (35 ms).
std::vector<float> Press(int sampleRate = ProceduralSounds::kSampleRate);
// A short airy swish for a side change (0.22 s).
std::vector<float> Side(int sampleRate = ProceduralSounds::kSampleRate);
// A springy "boing" that bends upward (0.5 s).
std::vector<float> Springboard(int sampleRate = ProceduralSounds::kSampleRate);
// A rising rush of air with a climbing tone, for the ramp's take-off (0.7 s).
std::vector<float> Ramp(int sampleRate = ProceduralSounds::kSampleRate);
// Two horn beeps, then a thump and rattle: a scooter runs the rider down (0.75 s).
std::vector<float> Scooter(int sampleRate = ProceduralSounds::kSampleRate);
// A fast, bright four-note chime for entering a multiplier gate (0.9 s).
std::vector<float> Gate(int sampleRate = ProceduralSounds::kSampleRate);
// A launch whistle followed by three pops with crackle (1.6 s).
std::vector<float> Fireworks(int sampleRate = ProceduralSounds::kSampleRate);
// A rising brass-like fanfare that lands on a held chord, for the win window (1.5 s).
std::vector<float> Win(int sampleRate = ProceduralSounds::kSampleRate);
// Four falling "wah" notes, the last one wobbling, for the fail window (1.8 s).
std::vector<float> Fail(int sampleRate = ProceduralSounds::kSampleRate);
// Eight bars at 128 beats per minute (A minor, F, C, G, twice) with a kick, off-beat hats, a bass line and
// a lead: livelier than the menu's loop. Its tails wrap around, so it loops without a seam (15 s).
std::vector<float> LevelMusic(int sampleRate = ProceduralSounds::kSampleRate);

}  // namespace doorzone::GameSounds

/*
 * Synthesizes the game's sound effects and its looping level music as float samples, with no
 * recorded audio. An effect allocates a buffer, computes it sample by sample from oscillators,
 * filtered noise and envelopes, and passes it to Finish. The music instead mixes many short notes
 * into one buffer through AddWrapped, using the cheaper Sine and Fall generators. Filters, noise
 * sources and running phases carry state from one sample to the next, so samples must be produced
 * in order. Recipes pairs each clip name with the function that renders it.
 */
#include <content/audio/GameSounds.h>

#include <array>

#include <ecs/game/audio/EGameSound.h>
#include <rimoutils/RimoAudio.h>

#include "audio/Synth.h"

namespace doorzone::GameSounds {

using namespace synth;

namespace {

// The cast comes before the division because integer division would give 0 for the whole first
// second. Sample 24000 at 48000 Hz is 0.5 s.
double Time(std::size_t i, int sampleRate) {
    return static_cast<double>(i) / sampleRate;
}

// A brass-like tone: the first harmonics of a sawtooth, softened towards the top.
double Brass(double hz, double t) {
    // A sawtooth's harmonics weigh 1/n; here the third and fourth are cut below that, to 0.28 and
    // 0.12. The weights add up to 1.9, so the result can leave the range -1 to 1 and callers must
    // allow for it.
    return std::sin(kTau * hz * t) + 0.5 * std::sin(kTau * 2.0 * hz * t) +
           0.28 * std::sin(kTau * 3.0 * hz * t) + 0.12 * std::sin(kTau * 4.0 * hz * t);
}

// A hollow tone: a triangle's odd harmonics.
double Hollow(double phase) {
    // Takes a phase in radians, not a time, so a caller can bend the pitch by accumulating the
    // phase itself, as Fail does.
    return std::sin(phase) - std::sin(3.0 * phase) / 9.0 + std::sin(5.0 * phase) / 25.0;
}

// A sine by recurrence, one sample per Next(): far cheaper than std::sin for long loops.
class Sine {
  public:
    // Uses sin((n+1)w) = 2cos(w)sin(nw) - sin((n-1)w), where w is the phase step per sample.
    // Starting from 0 with -sin(w) as the sample before it, the outputs are 0, sin(w), sin(2w) and
    // so on. The frequency is fixed at construction.
    Sine(double hz, int sampleRate)
        : k_(2.0 * std::cos(kTau * hz / sampleRate)), previous_(-std::sin(kTau * hz / sampleRate)) {}
    // Returns the current sample, then advances. It knows nothing of time, so a skipped or extra
    // call shifts the wave against the other parts of the note.
    double Next() {
        const double out = current_;
        const double next = k_ * current_ - previous_;
        previous_ = current_;
        current_ = next;
        return out;
    }

  private:
    double k_;
    double previous_;
    double current_ = 0.0;
};

// exp(-t / decay) by repeated multiplication, one sample per Next().
class Fall {
  public:
    // The factor is the fall over one sample, so after decay * sampleRate calls the value is
    // exp(-1), about 0.37. A decay of 0.18 s at 50000 Hz takes 9000 calls. The decay must be above
    // zero.
    Fall(double decay, int sampleRate) : factor_(std::exp(-1.0 / (decay * sampleRate))) {}
    double Next() {
        const double out = value_;
        value_ *= factor_;
        return out;
    }

  private:
    double factor_;
    double value_ = 1.0;
};

// Adds a note, wrapping whatever runs past the end to the start so a loop has no seam.
template <class Voice>
void AddWrapped(std::vector<float>& out, int sampleRate, double start, double seconds, Voice voice) {
    // The start must not be negative, since it becomes an unsigned index, and the buffer must not
    // be empty, since its size is the divisor of the wrap below.
    const auto first = static_cast<std::size_t>(std::lround(start * sampleRate));
    const auto count = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    for (std::size_t k = 0; k < count; ++k) {
        // Adds to what is already there, so notes can overlap. The voice is called once per
        // sample, in order, with time counted from its own start; voices that keep a phase or a
        // Fall rely on this. In the 15 s music loop, the last lead note runs 0.12 s past the end,
        // and that tail lands on the first 0.12 s.
        out[(first + k) % out.size()] += static_cast<float>(voice(Time(k, sampleRate)));
    }
}

}  // namespace

std::vector<float> Press(int sampleRate) {
    auto samples = Allocate(0.035, sampleRate);
    Noise noise;
    LowPass soft;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Time(i, sampleRate);
        // At 520 Hz the whole 35 ms clip holds only about 18 cycles, so this is heard as a click
        // with a hint of pitch.
        const double tick = std::sin(kTau * 520.0 * t) * Pluck(t, 0.0008, 0.007);
        const double grain = soft.Process(noise.Next(), 1800.0, sampleRate) * Pluck(t, 0.0005, 0.004);
        samples[i] = static_cast<float>(tick + 0.6 * grain);
    }
    Finish(samples, 0.2, sampleRate);
    return samples;
}

std::vector<float> Side(int sampleRate) {
    auto samples = Allocate(0.22, sampleRate);
    Noise noise;
    LowPass upper;
    LowPass lower;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = Progress(i, samples);
        // Zero at both ends and highest in the middle. The phase must stay within 0 to 1, because
        // a negative sine raised to the power 1.5 would be NaN.
        const double swell = std::pow(std::sin(std::numbers::pi * phase), 1.5);
        // A band that slides down, like air passing the ear.
        const double centre = 2600.0 - 1600.0 * phase;
        // Drawn once and fed to both filters. Their difference keeps the band between the two
        // cutoffs only if both see the same noise. That band runs from 1560-4160 Hz at the start
        // down to 600-1600 Hz at the end.
        const double n = noise.Next();
        const double band =
            upper.Process(n, centre * 1.6, sampleRate) - lower.Process(n, centre * 0.6, sampleRate);
        samples[i] = static_cast<float>(band * swell);
    }
    Finish(samples, 0.35, sampleRate);
    return samples;
}

std::vector<float> Springboard(int sampleRate) {
    auto samples = Allocate(0.5, sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Time(i, sampleRate);
        const double wobble = 1.0 + 0.06 * std::sin(kTau * 13.0 * t);
        // Climbs from 150 Hz towards 500 Hz, quickly at first: after 0.08 s it is near 371 Hz
        // before the wobble of 6 percent either way.
        const double hz = (150.0 + 350.0 * (1.0 - std::exp(-t / 0.08))) * wobble;
        // The pitch changes on every sample, so the phase is summed step by step. Multiplying the
        // current pitch by the elapsed time would bend the tone wrongly.
        phase += kTau * hz / sampleRate;
        const double tone = std::sin(phase) + 0.3 * std::sin(2.0 * phase);
        samples[i] = static_cast<float>(tone * Pluck(t, 0.003, 0.16));
    }
    Finish(samples, 0.55, sampleRate);
    return samples;
}

std::vector<float> Ramp(int sampleRate) {
    auto samples = Allocate(0.7, sampleRate);
    Noise noise;
    LowPass2 lowPass;
    double phase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double p = Progress(i, samples);
        // The power 0.7 moves the peak forward, to where p is about 0.37, or 0.26 s into the clip.
        // The swell is squared below, which makes both ends gentler.
        const double swell = std::sin(std::numbers::pi * std::pow(p, 0.7));
        const double cutoff = 400.0 + 2600.0 * p;
        const double air = lowPass.Process(noise.Next(), cutoff, sampleRate);
        phase += kTau * (220.0 + 440.0 * p) / sampleRate;
        samples[i] = static_cast<float>((air * 2.0 + 0.25 * std::sin(phase)) * swell * swell);
    }
    Finish(samples, 0.55, sampleRate);
    return samples;
}

std::vector<float> Scooter(int sampleRate) {
    constexpr double kImpact = 0.22;
    auto samples = Allocate(0.75, sampleRate);
    Noise noise;
    LowPass rattle;
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Time(i, sampleRate);
        double horn = 0.0;
        // Two beeps of 80 ms each. The second ends at 0.19 s, just before the impact at 0.22 s.
        for (const double start : {0.0, 0.11}) {
            const double local = t - start;
            if (local >= 0.0 && local < 0.08) {
                // Two detuned reeds, gently clipped, like a small scooter horn.
                const double reed = std::sin(kTau * 440.0 * local) + std::sin(kTau * 554.0 * local);
                // The two sines together reach nearly 2 either way, and tanh holds the product
                // within -1 to 1, flattening the peaks. The 5 ms ramp avoids a click at the start
                // of each beep.
                horn += std::tanh(1.8 * reed) * std::min(1.0, local / 0.005) * Release(local, 0.08, 0.01);
            }
        }
        double hit = 0.0;
        if (t >= kImpact) {
            const double local = t - kImpact;
            // The thump falls from 120 Hz towards 50 Hz. The phase advances only after the impact,
            // so the thump starts close to a zero crossing.
            thumpPhase += kTau * (50.0 + 70.0 * std::exp(-local / 0.06)) / sampleRate;
            const double thump = std::sin(thumpPhase) * Pluck(local, 0.002, 0.14);
            const double scrape = rattle.Process(noise.Next(), 900.0, sampleRate) * Pluck(local, 0.001, 0.12);
            hit = thump + 2.2 * scrape;
        }
        samples[i] = static_cast<float>(0.35 * horn + hit);
    }
    Finish(samples, 0.7, sampleRate);
    return samples;
}

std::vector<float> Gate(int sampleRate) {
    constexpr std::array<int, 4> kNotes{84, 88, 91, 96};  // C6 E6 G6 C7
    auto samples = Allocate(0.9, sampleRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Time(i, sampleRate);
        double chime = 0.0;
        for (std::size_t n = 0; n < kNotes.size(); ++n) {
            // Notes enter 70 ms apart, the last at 0.21 s, and ring over one another. There is no
            // test for a negative time here, so the silence before each note rests on Pluck.
            const double local = t - 0.07 * static_cast<double>(n);
            const double hz = MidiToHz(kNotes[n]);
            // The overtone at 2.76 times the pitch is not a whole multiple, which gives a metallic
            // ring. For the top note it lies near 5.8 kHz, so the sample rate must be above
            // roughly 11.6 kHz to carry it.
            chime += (std::sin(kTau * hz * local) + 0.2 * std::sin(kTau * 2.76 * hz * local)) *
                     Pluck(local, 0.002, 0.22);
        }
        samples[i] = static_cast<float>(chime);
    }
    Finish(samples, 0.55, sampleRate);
    return samples;
}

std::vector<float> Fireworks(int sampleRate) {
    constexpr std::array<double, 3> kPops{0.45, 0.7, 0.86};
    auto samples = Allocate(1.6, sampleRate);
    Noise noise;
    Noise sparks;
    LowPass boom;
    double whistlePhase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Time(i, sampleRate);
        double whistle = 0.0;
        // The whistle rises from 900 Hz to 1800 Hz and stops 30 ms before the first pop.
        if (t < 0.42) {
            whistlePhase += kTau * (900.0 + 900.0 * t / 0.42) / sampleRate;
            whistle = std::sin(whistlePhase) * std::min(1.0, t / 0.05) * Release(t, 0.42, 0.04);
        }
        // Filtered once per sample and shared by all the pops. Calling the filter inside the loop
        // below would advance its state three times per sample.
        const double n = boom.Process(noise.Next(), 2500.0, sampleRate);
        double pops = 0.0;
        double crackle = 0.0;
        for (const double start : kPops) {
            const double local = t - start;
            pops += n * Pluck(local, 0.001, 0.03);
            // Sparse sparks falling away after each pop.
            if (local > 0.02) {
                // Drawn once for each pop already under way, so the crackle thickens: after the
                // third pop there are three draws per sample.
                const double spark = sparks.Next();
                if (spark > 0.985) {
                    // Only the part above the threshold counts. A draw of 0.995 adds 0.6 before
                    // the fade, while one just over 0.985 adds almost nothing.
                    crackle += (spark - 0.985) * 60.0 * std::exp(-local / 0.25);
                }
            }
        }
        samples[i] = static_cast<float>(0.2 * whistle + 3.0 * pops + crackle);
    }
    Finish(samples, 0.6, sampleRate);
    return samples;
}

std::vector<float> Win(int sampleRate) {
    constexpr std::array<int, 4> kRun{67, 72, 76, 79};    // G4 C5 E5 G5
    constexpr std::array<int, 4> kChord{72, 76, 79, 84};  // C major, up to C6
    constexpr double kStep = 0.12;
    constexpr double kChordStart = 0.48;
    auto samples = Allocate(1.5, sampleRate);
    LowPass mellow;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Time(i, sampleRate);
        double sound = 0.0;
        for (std::size_t n = 0; n < kRun.size(); ++n) {
            const double local = t - kStep * static_cast<double>(n);
            // Each note sounds for 0.17 s but the next starts after 0.12 s, so neighbours overlap
            // by 50 ms. The fourth note overlaps the chord's start by the same amount.
            if (local >= 0.0 && local < kStep + 0.05) {
                sound += Brass(MidiToHz(kRun[n]), local) * std::min(1.0, local / 0.01) *
                         Release(local, kStep + 0.05, 0.05);
            }
        }
        const double held = t - kChordStart;
        if (held >= 0.0) {
            double chord = 0.0;
            for (const int midi : kChord) {
                chord += Brass(MidiToHz(midi), held);
            }
            // The 0.45 keeps four voices together from drowning the single notes of the run. The
            // 1.5 is the clip length given to Allocate, so the release is timed to the end of the
            // buffer; change both together.
            sound += 0.45 * chord * std::min(1.0, held / 0.02) * std::exp(-held / 0.9) *
                     Release(held, 1.5 - kChordStart, 0.15);
        }
        samples[i] = static_cast<float>(mellow.Process(sound, 3500.0, sampleRate));
    }
    Finish(samples, 0.6, sampleRate);
    return samples;
}

std::vector<float> Fail(int sampleRate) {
    constexpr std::array<int, 4> kNotes{67, 66, 65, 64};  // G4 F#4 F4 E4
    constexpr double kStep = 0.3;
    auto samples = Allocate(1.8, sampleRate);
    // One phase per note, so each starts from zero rather than where the previous one stopped.
    std::array<double, 4> phases{};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Time(i, sampleRate);
        double sound = 0.0;
        for (std::size_t n = 0; n < kNotes.size(); ++n) {
            const double local = t - kStep * static_cast<double>(n);
            const bool last = n + 1 == kNotes.size();
            // The first three notes last 0.28 s, leaving a 20 ms gap before the next. The last one
            // fills the remaining 0.9 s, and its 1.8 must match the length given to Allocate.
            const double length = last ? 1.8 - kStep * 3.0 : kStep - 0.02;
            if (local < 0.0 || local >= length) {
                continue;
            }
            // Only the held last note gets vibrato, 1.5 percent either way, five times a second.
            const double wobble = last ? 1.0 + 0.015 * std::sin(kTau * 5.0 * local) : 1.0;
            phases[n] += kTau * MidiToHz(kNotes[n]) * wobble / sampleRate;
            // The "wah": each note swells in, then sags.
            const double wah = std::min(1.0, local / 0.06) * (last ? std::exp(-local / 0.7) : 1.0);
            sound += Hollow(phases[n]) * wah * Release(local, length, last ? 0.2 : 0.04);
        }
        samples[i] = static_cast<float>(sound);
    }
    Finish(samples, 0.5, sampleRate);
    return samples;
}

std::vector<float> LevelMusic(int sampleRate) {
    // Length of a beat in seconds at 128 beats per minute, 0.46875 s. Eight bars of four beats
    // make a loop of exactly 15 s.
    constexpr double kBeat = 60.0 / 128.0;
    constexpr int kBars = 8;
    auto samples = Allocate(kBars * 4 * kBeat, sampleRate);
    const int rate = sampleRate;

    constexpr std::array<int, 4> kRoots{45, 41, 48, 43};  // A2 F2 C3 G2
    // Row by row these match kRoots: A minor, F, C and G. The bar's chord index selects from both
    // tables, so they must keep the same order and length.
    constexpr std::array<std::array<int, 3>, 4> kTriads{
        {{69, 72, 76}, {65, 69, 72}, {72, 76, 79}, {67, 71, 74}}};
    // The lead plays the chord's notes in sixteenths, one pattern per half of the loop.
    constexpr std::array<std::array<int, 8>, 2> kPatterns{
        {{0, 1, 2, 1, 0, 1, 2, 1}, {2, 1, 0, 2, 1, 0, 1, 2}}};

    for (int bar = 0; bar < kBars; ++bar) {
        const auto chord = static_cast<std::size_t>(bar % 4);
        const double barStart = bar * 4 * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * kBeat;
            // Kick on every beat: a sine falling from 120 Hz to 45 Hz.
            AddWrapped(samples, sampleRate, at, 0.18,
                       [rate, phase = 0.0, fall = Fall(0.07, rate)](double t) mutable {
                           // The phase lives in the lambda and is carried between calls, which is
                           // why the lambda is mutable. Each beat builds a new one, so every kick
                           // starts from phase zero.
                           phase += kTau * (45.0 + 75.0 * std::exp(-t / 0.03)) / rate;
                           return 0.55 * std::sin(phase) * std::min(1.0, t / 0.001) * fall.Next();
                       });
            // Hats on the off-beats: a short tick of bright noise.
            AddWrapped(samples, sampleRate, at + kBeat / 2.0, 0.05,
                       [noise = Noise{}, fall = Fall(0.012, rate)](double t) mutable {
                           return 0.09 * noise.Next() * std::min(1.0, t / 0.0005) * fall.Next();
                       });
        }
        for (int step = 0; step < 8; ++step) {
            // Eighth notes that alternate between the root and the octave above it, for example 45
            // and 57 in the first bar.
            const double hz = MidiToHz(kRoots[chord] + (step % 2 == 0 ? 0 : 12));
            const double length = kBeat / 2.0;
            AddWrapped(samples, sampleRate, barStart + step * length, length,
                       [length, one = Sine(hz, rate), three = Sine(3.0 * hz, rate),
                        five = Sine(5.0 * hz, rate), fall = Fall(0.18, rate)](double t) mutable {
                           // The same series as Hollow, built from three recurrences. Each must be
                           // advanced exactly once per sample to stay in step.
                           const double hollow = one.Next() - three.Next() / 9.0 + five.Next() / 25.0;
                           return 0.3 * hollow * std::min(1.0, t / 0.004) * fall.Next() *
                                  Release(t, length, 0.02);
                       });
        }
        const auto& pattern = kPatterns[bar < 4 ? 0 : 1];
        for (int step = 0; step < 16; ++step) {
            const int degree = pattern[static_cast<std::size_t>(step % 8)];
            // The lead jumps up an octave only in the second half of bars 4 to 7, which sets the
            // repeat of the four chords apart from their first pass.
            const int octave = step >= 8 && bar >= 4 ? 12 : 0;
            // In bar 5 at step 10, the chord index is 1 and the second pattern gives degree 0, so
            // the note is 65 + 12 = 77.
            const double hz = MidiToHz(kTriads[chord][static_cast<std::size_t>(degree)] + octave);
            // About twice the 0.117 s between steps, so each note is still fading while the next
            // one sounds.
            const double length = kBeat / 4.0 + 0.12;
            AddWrapped(samples, sampleRate, barStart + step * kBeat / 4.0, length,
                       [length, one = Sine(hz, rate), two = Sine(2.0 * hz, rate),
                        fall = Fall(0.09, rate)](double t) mutable {
                           const double tone = one.Next() + 0.2 * two.Next();
                           return 0.12 * tone * std::min(1.0, t / 0.003) * fall.Next() *
                                  Release(t, length, 0.1);
                       });
        }
        // A soft pad under each bar.
        for (const int midi : kTriads[chord]) {
            // Exactly one bar, so successive pads meet without overlapping; each fades in and out
            // around the chord change.
            const double length = 4.0 * kBeat;
            AddWrapped(samples, sampleRate, barStart, length,
                       [length, tone = Sine(MidiToHz(midi - 12), rate)](double t) mutable {
                           return 0.04 * tone.Next() * std::min(1.0, t / 0.1) * Release(t, length, 0.15);
                       });
        }
    }
    // The start of the buffer already holds tails wrapped from its end, so a fade at either edge
    // would be heard as a dip on every repeat.
    Finish(samples, 0.7, sampleRate, false);
    return samples;
}

// The table is built on the first call and lives until the program ends, so the returned span
// stays valid. The array size must match the rows: an extra row fails to compile, while a missing
// one would leave an empty Recipe at the end.
std::span<const Recipe> Recipes() {
    static const std::array<Recipe, 10> kRecipes{{
        {ClipName(EGameSound::Press), RimoUtils::RimoAudio::kFxPath, Press},
        {ClipName(EGameSound::SideChange), RimoUtils::RimoAudio::kFxPath, Side},
        {ClipName(EGameSound::Springboard), RimoUtils::RimoAudio::kFxPath, Springboard},
        {ClipName(EGameSound::Ramp), RimoUtils::RimoAudio::kFxPath, Ramp},
        {ClipName(EGameSound::ScooterHit), RimoUtils::RimoAudio::kFxPath, Scooter},
        {ClipName(EGameSound::Gate), RimoUtils::RimoAudio::kFxPath, Gate},
        {ClipName(EGameSound::Fireworks), RimoUtils::RimoAudio::kFxPath, Fireworks},
        {ClipName(EGameSound::Win), RimoUtils::RimoAudio::kFxPath, Win},
        {ClipName(EGameSound::Fail), RimoUtils::RimoAudio::kFxPath, Fail},
        {GameClips::kLevelMusic, nullptr, LevelMusic},
    }};
    return kRecipes;
}

}  // namespace doorzone::GameSounds

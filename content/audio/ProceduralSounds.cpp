/*
 * Builds sounds sample by sample from sine waves and filtered noise. Each effect allocates a
 * silent buffer, computes its samples from time or progress in one pass, and hands them to Finish,
 * which scales the loudest sample to a peak and fades both ends. The gains inside a loop therefore
 * set the balance between layers, not the final volume. The music instead mixes overlapping notes
 * into one buffer through AddWrapped and skips the edge fade. Noise, filters and phases are
 * locals, so no state carries over from one call to the next.
 */
#include <content/audio/ProceduralSounds.h>

#include <array>

#include "audio/Synth.h"

namespace doorzone::ProceduralSounds {

using namespace synth;

std::vector<float> Click(int sampleRate) {
    auto samples = Allocate(0.04, sampleRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The upper sine dies away twice as fast as the lower one, so the half-strength knock
        // overtakes it after about 8 ms and carries the tail.
        const double body = std::sin(kTau * 2200.0 * t) * Pluck(t, 0.0005, 0.006);
        const double knock = 0.5 * std::sin(kTau * 1100.0 * t) * Pluck(t, 0.0005, 0.012);
        samples[i] = static_cast<float>(body + knock);
    }
    Finish(samples, 0.5, sampleRate);
    return samples;
}

std::vector<float> Coin(int sampleRate) {
    constexpr double kSplit = 0.075;
    const double low = MidiToHz(83);   // B5
    const double high = MidiToHz(88);  // E6
    auto samples = Allocate(0.4, sampleRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // A bell-like partial mix: the fundamental with a soft octave and twelfth.
        const auto bell = [t](double hz) {
            return std::sin(kTau * hz * t) + 0.25 * std::sin(kTau * 2.0 * hz * t) +
                   0.08 * std::sin(kTau * 3.0 * hz * t);
        };
        // The low note (about 988 Hz) starts fading at 69 ms and is silent from 75 ms, just as the
        // high one enters.
        const double first = bell(low) * Pluck(t, 0.002, 0.08) * Release(t, kSplit, 0.006);
        // Pluck returns 0 for negative time, which keeps this note (about 1319 Hz) silent until
        // kSplit. The sine itself runs on unshifted t, so it may enter mid-cycle; the 2 ms rise
        // hides that.
        const double second = bell(high) * Pluck(t - kSplit, 0.002, 0.12);
        samples[i] = static_cast<float>(first + second);
    }
    Finish(samples, 0.6, sampleRate);
    return samples;
}

std::vector<float> Whoosh(int sampleRate) {
    constexpr double kLength = 0.45;
    auto samples = Allocate(kLength, sampleRate);
    // The noise and the filter remember their last state, so they must live outside the loop and
    // be stepped once per sample in order.
    Noise noise;
    LowPass2 lowPass;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = Progress(i, samples);
        const double swell = std::sin(std::numbers::pi * phase);
        // One curve drives both brightness and loudness: the cutoff goes from 300 Hz up to 1800 Hz
        // halfway through and back, while the volume goes from 0 to 1 and back.
        const double cutoff = 300.0 + 1500.0 * swell * swell;
        const double air = lowPass.Process(noise.Next(), cutoff, sampleRate);
        samples[i] = static_cast<float>(air * swell * swell);
    }
    Finish(samples, 0.5, sampleRate);
    return samples;
}

std::vector<float> Crash(int sampleRate) {
    auto samples = Allocate(0.8, sampleRate);
    Noise noise;
    LowPass2 rattleFilter;
    // Running phase in radians. With a gliding pitch, each sample has to add its own small step;
    // sin(kTau * hz * t) would apply the new pitch to all the time already elapsed and bend the
    // glide.
    double thumpPhase = 0.0;
    constexpr std::array<double, 3> kPanel{420.0, 633.0, 911.0};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The pitch of the thump drops from 95 Hz towards 40 Hz, like a body hitting a car.
        thumpPhase += kTau * (40.0 + 55.0 * std::exp(-t / 0.08)) / sampleRate;
        const double thump = std::sin(thumpPhase) * Pluck(t, 0.002, 0.16);
        const double rattleCutoff = 250.0 + 1000.0 * std::exp(-t / 0.12);
        const double rattle =
            rattleFilter.Process(noise.Next(), rattleCutoff, sampleRate) * Pluck(t, 0.001, 0.2);
        double panel = 0.0;
        for (const double hz : kPanel) {
            panel += std::sin(kTau * hz * t);
        }
        // Three sines sum to at most 3, so the panel ring stays within 0.18, a faint colour under
        // the thump.
        panel *= 0.06 * Pluck(t, 0.001, 0.09);
        samples[i] = static_cast<float>(thump + 2.5 * rattle + panel);
    }
    Finish(samples, 0.7, sampleRate);
    return samples;
}

namespace {

// A melody note: its start and its length in beats, and its MIDI number (69 is 440 Hz).
struct Note {
    double beat;
    double beats;
    int midi;
};

// Adds a note, wrapping whatever runs past the end to the start so the loop has no seam.
template <class Voice>
void AddWrapped(std::vector<float>& out, int sampleRate, double start, double seconds, Voice voice) {
    const auto first = static_cast<std::size_t>(std::lround(start * sampleRate));
    const auto count = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    for (std::size_t k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / sampleRate;
        out[(first + k) % out.size()] += static_cast<float>(voice(t));
    }
}

}  // namespace

std::vector<float> MusicLoop(int sampleRate) {
    constexpr double kBeat = 60.0 / 112.0;
    constexpr int kBeats = 16;
    // 16 beats of 60/112 s give about 8.57 s, or 378000 samples at 44100 Hz.
    auto samples = Allocate(kBeats * kBeat, sampleRate);

    // C, A minor, F, G: the root of each bar's chord (octave 2 or 3) and its triad (octave 4).
    constexpr std::array<int, 4> kRoots{48, 45, 41, 43};
    constexpr std::array<std::array<int, 3>, 4> kTriads{
        {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    constexpr std::array<Note, 19> kMelody{{
        {0.0, 1.0, 76},  {1.0, 1.0, 79},  {2.0, 0.5, 81},   {2.5, 0.5, 79},    {3.0, 1.0, 76},
        {4.0, 1.0, 72},  {5.0, 1.0, 76},  {6.0, 1.5, 74},   {7.5, 0.5, 72},    {8.0, 1.0, 69},
        {9.0, 1.0, 72},  {10.0, 1.0, 77}, {11.0, 1.0, 76},  {12.0, 1.5, 74},   {13.5, 0.5, 71},
        {14.0, 1.0, 67}, {15.0, 0.5, 74}, {15.5, 0.25, 72}, {15.75, 0.25, 71},
    }};

    for (const Note& note : kMelody) {
        const double hz = MidiToHz(note.midi);
        const double length = note.beats * kBeat;
        // Release holds at 1 for the written length and then fades over the extra 0.3 s, under the
        // next note. The last note ends on beat 16, so its whole tail, 13230 samples at 44100 Hz,
        // lands on the start of the loop.
        AddWrapped(samples, sampleRate, note.beat * kBeat, length + 0.3, [hz, length](double t) {
            const double tone = std::sin(kTau * hz * t) + 0.12 * std::sin(kTau * 3.0 * hz * t);
            return 0.3 * tone * Pluck(t, 0.01, 0.45) * Release(t, length + 0.3, 0.3);
        });
    }
    // Bass in eighths: root, root, fifth, octave, root, fifth, octave, fifth.
    constexpr std::array<int, 8> kBassSteps{0, 0, 7, 12, 0, 7, 12, 7};
    for (int bar = 0; bar < 4; ++bar) {
        for (int step = 0; step < 8; ++step) {
            const double hz =
                MidiToHz(kRoots[static_cast<std::size_t>(bar)] + kBassSteps[static_cast<std::size_t>(step)]);
            const double length = kBeat / 2.0;
            // Each step lasts half a beat and is silent by the time the next begins. Bar 1, step
            // 3, for example, starts at beat 5.5 and plays 45 + 12 = 57, which is 220 Hz.
            AddWrapped(samples, sampleRate, (bar * 4 + step * 0.5) * kBeat, length, [hz, length](double t) {
                const double tone = std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2.0 * hz * t);
                return 0.35 * tone * Pluck(t, 0.005, 0.2) * Release(t, length, 0.03);
            });
        }
        // A quiet sustained chord under each bar.
        for (const int midi : kTriads[static_cast<std::size_t>(bar)]) {
            const double hz = MidiToHz(midi);
            const double length = 4.0 * kBeat;
            AddWrapped(samples, sampleRate, bar * 4 * kBeat, length, [hz, length](double t) {
                const double swell = std::min(1.0, t / 0.08);
                return 0.05 * std::sin(kTau * hz * t) * swell * Release(t, length, 0.12);
            });
        }
    }
    // No edge fade here: it would cut a dip to silence into the seam that the wrapped tails have
    // filled.
    Finish(samples, 0.7, sampleRate, false);
    return samples;
}

}  // namespace doorzone::ProceduralSounds

#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

// Building blocks of the procedural sounds. Everything is deterministic: the noise is a fixed-seed
// xorshift, so a sound is the same on every run.
namespace doorzone::synth {

inline constexpr double kTau = 2.0 * std::numbers::pi;

inline double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A quick linear rise, then an exponential fall with time constant `decay`: the shape of a plucked note.
inline double Pluck(double t, double attack, double decay) {
    if (t < 0.0) {
        return 0.0;
    }
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-t / decay);
}

// A linear fade to silence over the last `release` seconds of a note of `length` seconds.
inline double Release(double t, double length, double release) {
    if (t >= length) {
        return 0.0;
    }
    return std::clamp((length - t) / release, 0.0, 1.0);
}

class Noise {
  public:
    // White noise in -1..1.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) * 0x1.0p-52 - 1.0;
    }

  private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// One-pole low-pass; `cutoff` in Hz may change per sample.
class LowPass {
  public:
    double Process(double input, double cutoff, int sampleRate) {
        const double a = 1.0 - std::exp(-kTau * cutoff / sampleRate);
        state_ += a * (input - state_);
        return state_;
    }

  private:
    double state_ = 0.0;
};

// Two one-pole low-passes in a row at one cutoff: a steeper roll-off, for air and rattles made of noise.
class LowPass2 {
  public:
    double Process(double input, double cutoff, int sampleRate) {
        return second_.Process(first_.Process(input, cutoff, sampleRate), cutoff, sampleRate);
    }

  private:
    LowPass first_;
    LowPass second_;
};

// Where sample `i` sits in the sound: 0 at the first, towards 1 at the last.
inline double Progress(std::size_t i, const std::vector<float>& samples) {
    return static_cast<double>(i) / static_cast<double>(samples.size());
}

inline std::vector<float> Allocate(double seconds, int sampleRate) {
    return std::vector<float>(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f);
}

// Scales so the loudest sample reaches `peak`, and fades the first and last milliseconds so the sound
// starts and ends at zero.
inline void Finish(std::vector<float>& samples, double peak, int sampleRate, bool fadeEdges = true) {
    float loudest = 0.0f;
    for (const float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    const float gain = loudest > 0.0f ? static_cast<float>(peak) / loudest : 0.0f;
    for (float& s : samples) {
        s *= gain;
    }
    if (!fadeEdges) {
        return;
    }
    const std::size_t fade = std::min(samples.size() / 2, static_cast<std::size_t>(sampleRate / 500));
    for (std::size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

}  // namespace doorzone::synth

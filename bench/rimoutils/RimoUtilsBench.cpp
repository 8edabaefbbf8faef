/*
 * Times two helpers: a weighted pick from a list of items, and starting an effect sound against a
 * null audio device. Both run on fixed inputs, a seeded random source and a constant in-memory
 * clip, so neither files nor sound hardware affect the result.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/platform/Preferences.h>
#include <rimoutils/RimoAudio.h>
#include <rimoutils/SystemRandomProvider.h>
#include <rimoutils/WeightUtils.h>

namespace {

struct Item final : RimoUtils::IWeight {
    explicit Item(float w) : w_(w) {}
    float Weight() const override { return w_; }
    float w_;
};

// Weighted choice over a table the size of a level's obstacle kinds and more.
void BM_GetByWeight(benchmark::State& state) {
    std::vector<Item> items;
    for (int i = 0; i < state.range(0); ++i) {
        // Weights cycle through 0 to 6, so zero-weight items are part of the table. Eight items
        // sum to 0 + 1 + 2 + 3 + 4 + 5 + 6 + 0 = 21.
        items.emplace_back(static_cast<float>(i % 7));
    }
    // A fixed seed repeats the same draws from run to run.
    RimoUtils::SystemRandomProvider random(42);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&RimoUtils::WeightUtils::GetByWeight(items, random));
    }
}
BENCHMARK(BM_GetByWeight)->Arg(8)->Arg(128);

class OneClip final : public RimoUtils::IAudioClipLoader {
  public:
    // The path is ignored; every request gets the same clip.
    engine::audio::AudioClipPtr Load(const std::string&) override { return clip_; }

  private:
    // 4410 mono samples at 44100 Hz last 0.1 s.
    engine::audio::AudioClipPtr clip_ =
        engine::audio::AudioClip::FromSamples("coin", std::vector<float>(4410, 0.1f), 1, 44100);
};

// The main-thread cost of an effect sound once its clip is cached.
void BM_PlayFxCached(benchmark::State& state) {
    engine::core::Engine engine;
    engine::audio::AudioSystem system(engine, std::make_unique<engine::audio::NullAudioDevice>());
    RimoUtils::RimoAudioSources::RegisterTemplate(engine.templates());
    auto* sources = engine.templates()
                        .Instantiate(RimoUtils::RimoAudioSources::kTemplateName)
                        .GetComponent<RimoUtils::RimoAudioSources>();
    engine::platform::Preferences prefs;
    OneClip loader;
    RimoUtils::RimoAudio audio(&prefs, sources, &loader);
    audio.Initialize();
    int played = 0;
    for (auto _ : state) {
        audio.PlayFx("coin");
        // Every 64th play stops the source with the timer paused, so started sounds do not pile up
        // and the stop is not charged to PlayFx.
        if (++played % 64 == 0) {
            state.PauseTiming();
            sources->UiAndFxAudioSource()->Stop();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlayFxCached);

}  // namespace

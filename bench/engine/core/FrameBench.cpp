#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>

#include <benchmark/benchmark.h>

namespace {

using namespace engine::core;

class Drifter : public Behaviour {
  protected:
    void Update() override {
        Transform& t = transform();
        t.SetLocalPosition(t.localPosition() + glm::vec3(0.0f, 0.0f, 0.01f));
    }
};

// One headless frame with N updating behaviours, each moving its object a little.
void BM_HeadlessFrame(benchmark::State& state) {
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject::Create("drifter").AddComponent<Drifter>();
    }
    engine.Step();
    for (auto _ : state) {
        engine.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HeadlessFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Same, with the objects two levels deep and world positions read back (the cached matrices at work).
void BM_HeadlessFrameNested(benchmark::State& state) {
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    auto& road = GameObject::Create("road");
    std::vector<Transform*> leaves;
    for (int i = 0; i < count / 10; ++i) {
        auto& chunk = GameObject::Create("chunk", &road.transform());
        for (int j = 0; j < 10; ++j) {
            auto& leaf = GameObject::Create("leaf", &chunk.transform());
            leaf.AddComponent<Drifter>();
            leaves.push_back(&leaf.transform());
        }
    }
    engine.Step();
    for (auto _ : state) {
        engine.Step();
        glm::vec3 sum(0.0f);
        for (Transform* leaf : leaves) {
            sum += leaf->position();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HeadlessFrameNested)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating and destroying a small tree each frame: instantiation churn of spawning.
void BM_CreateDestroyTree(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        auto& root = GameObject::Create("root");
        for (int i = 0; i < 8; ++i) {
            GameObject::Create("part", &root.transform()).AddComponent<Drifter>();
        }
        Destroy(root);
        engine.Step();
    }
}
BENCHMARK(BM_CreateDestroyTree)->Unit(benchmark::kMicrosecond);

}  // namespace

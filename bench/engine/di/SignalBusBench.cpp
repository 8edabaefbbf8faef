/*
 * Times two operations of the dependency container: firing a signal to ten subscribers and
 * resolving a singleton through its interface. Each is measured once within a single bus or
 * container and once across a parent and child pair, so the two figures show what the extra level
 * costs. Setup, bindings and subscriptions are done before the timed loops.
 */
#include <engine/di/DiContainer.h>
#include <engine/di/SignalBus.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct SignalSpeed {
    int Speed = 0;
};

enum class ELayer { Local };

// A game-like bus: a few other declarations around the fired one.
struct Other1 {};
struct Other2 {};

// Ten subscribers to the speed; each iteration fires it once.
void FireToTenSubscribers(benchmark::State& state, engine::di::SignalBus& bus) {
    // The ten lambdas hold a reference to this local, so the bus must not fire SignalSpeed after
    // this function returns.
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        bus.Subscribe<SignalSpeed>([&sum](const SignalSpeed& s) { sum += s.Speed; });
    }
    int speed = 0;
    for (auto _ : state) {
        // The payload changes on each pass (1, 2, 3 and so on), so successive firings do not carry
        // the same value.
        bus.Fire(SignalSpeed{++speed});
        benchmark::DoNotOptimize(sum);
    }
}

void BM_SignalFireTenSubscribers(benchmark::State& state) {
    engine::di::SignalBus bus("Bench");
    bus.DeclareSignal<Other1>();
    bus.DeclareSignal<SignalSpeed>();
    bus.DeclareSignal<Other2>(ELayer::Local);
    FireToTenSubscribers(state, bus);
}
BENCHMARK(BM_SignalFireTenSubscribers);

// The same signal fired through a scene bus that forwards to the project's declaration.
void BM_SignalFireTenSubscribersThroughChildBus(benchmark::State& state) {
    engine::di::DiContainer project("ProjectContext");
    project.InstallSignalBus();
    project.DeclareSignal<SignalSpeed>();
    // Declared after its parent, so it is destroyed first and never outlives the container it
    // points to.
    engine::di::DiContainer scene("[GAME CONTEXT]", &project);
    auto& bus = scene.Resolve<engine::di::SignalBus>();
    FireToTenSubscribers(state, bus);
}
BENCHMARK(BM_SignalFireTenSubscribersThroughChildBus);

class IService {
  public:
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
class Service : public IService {
  public:
    using Interfaces = engine::di::Interfaces<IService>;
    int Value() const override { return 1; }
};
template <int N>
struct Filler {};

template <int... Ns>
void BindFillers(engine::di::DiContainer& container, std::integer_sequence<int, Ns...>) {
    (container.Bind<Filler<Ns>>().AsSingle(), ...);
}

void BM_ResolveSingle(benchmark::State& state) {
    engine::di::DiContainer container("Bench");
    // Expands to Filler<0> through Filler<49>, fifty distinct types, so the lookup runs in a
    // container holding more than the one binding.
    BindFillers(container, std::make_integer_sequence<int, 50>{});
    container.BindInterfacesAndSelfTo<Service>().AsSingle();
    // Resolving once here keeps any first-use work out of the timed loop.
    container.Resolve<IService>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&container.Resolve<IService>());
    }
}
BENCHMARK(BM_ResolveSingle);

void BM_ResolveSingleFromParent(benchmark::State& state) {
    engine::di::DiContainer project("ProjectContext");
    project.BindInterfacesAndSelfTo<Service>().AsSingle();
    engine::di::DiContainer scene("[GAME CONTEXT]", &project);
    // The fillers sit in the child while Service is bound only in the parent.
    BindFillers(scene, std::make_integer_sequence<int, 50>{});
    for (auto _ : state) {
        benchmark::DoNotOptimize(&scene.Resolve<IService>());
    }
}
BENCHMARK(BM_ResolveSingleFromParent);

}  // namespace

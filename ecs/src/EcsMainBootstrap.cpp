/*
 * Assembles the systems into one group and drives it through its life: Initialize once, Tick for
 * each frame, then Dispose. Init systems are added before update systems, each list in its given
 * order, and the one-frame events are declared after both.
 */
#include <ecs/EcsMainBootstrap.h>

#include <ecs/Components.h>
#include <ecs/EcsExtensions.h>

#include <stdexcept>

namespace doorzone {

namespace {

// Rejects a null pointer while the group is being built, before any system has been initialised.
engine::ecs::System& Checked(engine::ecs::System* system) {
    if (system == nullptr) {
        throw std::invalid_argument("[EcsMainBootstrap] A bound system is null");
    }
    return *system;
}

}  // namespace

EcsMainBootstrap::EcsMainBootstrap(engine::ecs::World& world,
                                   const std::vector<IEcsUpdateSystem*>& updateSystems,
                                   const std::vector<engine::ecs::IInitSystem*>& initSystems)
    : _world(world), _initUpdateSystems(world) {
    // No duplicate check: a system of both kinds is held, initialised and run twice.
    for (engine::ecs::IInitSystem* system : initSystems) {
        _initUpdateSystems.Add(Checked(system));
    }
    for (IEcsUpdateSystem* system : updateSystems) {
        _initUpdateSystems.Add(Checked(system));
    }
    EcsExtensions::DeclareOneFrameEvents(_initUpdateSystems);
}

// Both filters are requested before any system's Init; the results are not kept.
void EcsMainBootstrap::Initialize() {
    _world.GetFilter<engine::ecs::Inc<UIdComponent>>();
    _world.GetFilter<engine::ecs::Inc<PlayerComponent>>();
    _initUpdateSystems.Init();
}

void EcsMainBootstrap::Tick() {
    _initUpdateSystems.Run();
}

// The systems go first, while the world their group was built on still exists.
void EcsMainBootstrap::Dispose() {
    _initUpdateSystems.Destroy();
    _world.Destroy();
}

}  // namespace doorzone

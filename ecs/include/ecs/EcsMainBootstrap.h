#pragma once

#include <ecs/SystemKinds.h>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>
#include <engine/ecs/SystemGroup.h>
#include <engine/ecs/World.h>

#include <vector>

namespace doorzone {

// Owns the game scene's system group: built at construction from the init systems then the update systems
// (each list in binding order) and the one-frame removers; initialised once, run once per frame, torn down
// with the scene's context. Exceptions from systems propagate; nothing is caught here.
class EcsMainBootstrap : public engine::di::IInitializable,
                         public engine::di::ITickable,
                         public engine::di::IDisposable {
  public:
    using InjectCtor = engine::di::Ctor<engine::ecs::World&, std::vector<IEcsUpdateSystem*>,
                                        std::vector<engine::ecs::IInitSystem*>>;

    EcsMainBootstrap(engine::ecs::World& world, const std::vector<IEcsUpdateSystem*>& updateSystems,
                     const std::vector<engine::ecs::IInitSystem*>& initSystems);

    // Creates the uid and player filters, then initialises the group (fields filled, Init() in order).
    void Initialize() override;
    // Runs the group once: Run() in group order, then the one-frame removers.
    void Tick() override;
    // Destroys the group, then the world; a second call does nothing.
    void Dispose() override;

    engine::ecs::SystemGroup& Systems() { return _initUpdateSystems; }

  private:
    engine::ecs::World& _world;
    engine::ecs::SystemGroup _initUpdateSystems;
};

}  // namespace doorzone

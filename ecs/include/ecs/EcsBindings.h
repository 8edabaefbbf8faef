#pragma once

#include <ecs/EcsMainBootstrap.h>
#include <ecs/SystemKinds.h>

#include <engine/di/DiContainer.h>
#include <engine/ecs/System.h>
#include <engine/ecs/World.h>

#include <type_traits>

namespace doorzone {

// The binding steps of the game scene's ECS installer. Its InstallBindings binds the scene settings, then:
//
//   EcsBindings::BindWorld(Container());
//   GameSchedule::Bind(Container());  // EcsBindings::BindSystems in the schedule's order
//   EcsBindings::BindBootstrap(Container());
//
// The container hands the bootstrap every bound update system and every bound init system in binding
// order, so binding order is the run order.
class EcsBindings {
  public:
    // The world as a single instance, created as soon as the container starts.
    static void BindWorld(engine::di::DiContainer& container) {
        container.Bind<engine::ecs::World>().AsSingle().NonLazy();
    }

    // Each system as a single instance under itself and the system kinds it implements, in the given order.
    template <class... Systems>
    static void BindSystems(engine::di::DiContainer& container) {
        (BindSystem<Systems>(container), ...);
    }

    template <class S>
    static void BindSystem(engine::di::DiContainer& container) {
        constexpr bool update = std::is_base_of_v<IEcsUpdateSystem, S>;
        constexpr bool init = std::is_base_of_v<engine::ecs::IInitSystem, S>;
        static_assert(update || init, "a scheduled system is an update system, an init system or both");
        if constexpr (update && init) {
            container.Bind<S, IEcsUpdateSystem, engine::ecs::IInitSystem>().template To<S>().AsSingle();
        } else if constexpr (update) {
            container.Bind<S, IEcsUpdateSystem>().template To<S>().AsSingle();
        } else {
            container.Bind<S, engine::ecs::IInitSystem>().template To<S>().AsSingle();
        }
    }

    // The bootstrap under its initialise, tick and dispose roles.
    static void BindBootstrap(engine::di::DiContainer& container) {
        container.BindInterfacesTo<EcsMainBootstrap>().AsSingle();
    }
};

}  // namespace doorzone

#pragma once

#include <ecs/EcsBindings.h>
#include <ecs/SystemKinds.h>

#include <engine/di/DiContainer.h>
#include <engine/ecs/System.h>

#include <type_traits>
#include <typeindex>
#include <vector>

namespace doorzone {

// A scene's systems as one ordered list of classes: the only place their order is written. Binding follows
// the list, and the bootstrap builds its group from the init systems in list order followed by the update
// systems in list order, so a system of both kinds runs twice a frame. Many rules depend on the order:
// events added by a system are seen later in the same run only by the systems after it.
//
//   using GameSchedule = EcsSchedule<InputSystem, MoveSystem, CleanUpSystem>;
//   GameSchedule::Bind(Container());
template <class... Systems>
class EcsSchedule {
  public:
    // Each system as a single instance under itself and the kinds it implements, in list order.
    static void Bind(engine::di::DiContainer& container) { EcsBindings::BindSystems<Systems...>(container); }

    // The init systems, then the update systems, each in list order.
    static std::vector<std::type_index> InitOrder() { return Of<engine::ecs::IInitSystem>(); }
    static std::vector<std::type_index> UpdateOrder() { return Of<IEcsUpdateSystem>(); }

  private:
    template <class Kind>
    static std::vector<std::type_index> Of() {
        std::vector<std::type_index> order;
        (
            [&order] {
                if constexpr (std::is_base_of_v<Kind, Systems>) {
                    order.emplace_back(typeid(Systems));
                }
            }(),
            ...);
        return order;
    }
};

}  // namespace doorzone

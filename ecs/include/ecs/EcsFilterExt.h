#pragma once

#include <ecs/Components.h>

#include <engine/core/GameObject.h>
#include <engine/ecs/World.h>

namespace doorzone {

// Lookups over a filter, reporting "not found" by false and the null entity.
class EcsFilterExt {
  public:
    // The first entity whose view sits on exactly the object go (a child of a view's object does not match).
    template <class... I, class... E>
    static bool TryGetLinkOf(
        const engine::ecs::Filter<engine::ecs::Inc<LinkComponent, I...>, engine::ecs::Exc<E...>>& filter,
        const engine::core::GameObject* go, engine::ecs::Entity& entity) {
        entity = engine::ecs::kNullEntity;
        if (go == nullptr) {
            return false;
        }
        const std::int32_t id = go->InstanceId();
        for (const uint32_t i : filter) {
            const ILinkable* view = filter.Get1(i).View;
            if (view != nullptr && view->InstanceId() == id) {
                entity = filter.GetEntity(i);
                return true;
            }
        }
        return false;
    }

    // The entity whose uid is childEntity's owner; false when the child has no owner or none matches.
    template <class... I, class... E>
    static bool TryGetParentOf(
        const engine::ecs::Filter<engine::ecs::Inc<UIdComponent, I...>, engine::ecs::Exc<E...>>& filter,
        engine::ecs::Entity childEntity, engine::ecs::Entity& parent) {
        parent = engine::ecs::kNullEntity;
        if (!childEntity.Has<OwnerComponent>()) {
            return false;
        }
        const RimoUtils::Uid owner = childEntity.Get<OwnerComponent>().Value;
        for (const uint32_t i : filter) {
            if (filter.Get1(i).Value == owner) {
                parent = filter.GetEntity(i);
                return true;
            }
        }
        return false;
    }
};

}  // namespace doorzone

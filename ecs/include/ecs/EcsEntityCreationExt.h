#pragma once

#include <ecs/Components.h>
#include <ecs/UidGenerator.h>

#include <engine/ecs/World.h>

namespace doorzone {

// Shared vocabulary for creating entities that carry a uid and optionally a view.
class EcsEntityCreationExt {
  public:
    // A new entity with a fresh uid.
    static engine::ecs::Entity CreateUidEntity(engine::ecs::World& world) {
        const engine::ecs::Entity entity = world.NewEntity();
        world.GetOrAdd<UIdComponent>(entity).Value = UidGenerator::Next();
        return entity;
    }

    // A new entity with a fresh uid and a default T.
    template <engine::ecs::Component T>
    static engine::ecs::Entity CreateUidEntity(engine::ecs::World& world) {
        const engine::ecs::Entity entity = CreateUidEntity(world);
        world.GetOrAdd<T>(entity);
        return entity;
    }

    // A new entity bound both ways to the view through LinkComponent.
    static engine::ecs::Entity CreateLinkedEntity(engine::ecs::World& world, ILinkable& link) {
        const engine::ecs::Entity entity = world.NewEntity();
        world.GetOrAdd<LinkComponent>(entity).View = &link;
        link.Link(entity);
        return entity;
    }

    // A new entity with a fresh uid and the typed view, announced by EventAddComponent<MonoLinkComponent>.
    template <class TV>
    static engine::ecs::Entity CreateMonoLinkEntity(engine::ecs::World& world, TV& link) {
        return CreateMonoLink(world, link, nullptr);
    }

    // As above, owned by the entity with parentUid.
    template <class TV>
    static engine::ecs::Entity CreateMonoLinkEntity(engine::ecs::World& world, TV& link,
                                                    RimoUtils::Uid parentUid) {
        return CreateMonoLink(world, link, &parentUid);
    }

  private:
    template <class TV>
    static engine::ecs::Entity CreateMonoLink(engine::ecs::World& world, TV& link,
                                              const RimoUtils::Uid* parentUid) {
        const engine::ecs::Entity entity = world.NewEntity();
        world.GetOrAdd<UIdComponent>(entity).Value = UidGenerator::Next();
        world.GetOrAdd<MonoLinkComponent<TV>>(entity).View = &link;
        if (parentUid != nullptr) {
            world.GetOrAdd<OwnerComponent>(entity).Value = *parentUid;
        }
        world.GetOrAdd<EventAddComponent<MonoLinkComponent<TV>>>(entity);
        link.Link(entity);
        return entity;
    }
};

}  // namespace doorzone

#pragma once

#include <ecs/ILinkable.h>
#include <ecs/game/level/IPrefabsBase.h>
#include <ecs/game/level/ISpawnService.h>

#include <engine/di/DiContainer.h>
#include <engine/di/Injection.h>
#include <engine/ecs/Entity.h>

#include <string>

namespace doorzone {

// Instantiates an entity's template through the container, so the new object's behaviours are injected.
class SpawnService : public ISpawnService<engine::ecs::Entity, ILinkable> {
  public:
    using Interfaces = engine::di::Interfaces<ISpawnService<engine::ecs::Entity, ILinkable>>;
    using InjectCtor = engine::di::Ctor<engine::di::DiContainer*, IPrefabsBase&>;

    SpawnService(engine::di::DiContainer* container, IPrefabsBase& prefabsBase)
        : _container(container), _prefabsBase(prefabsBase) {}

    // The linkable of the entity's template (PrefabComponent). Throws std::invalid_argument
    // "[SpawnService] Can't instantiate entity with uid: <uid text>" without PrefabComponent.
    ILinkable* Spawn(engine::ecs::Entity entity) override;
    // Builds the engine template at the origin, unrotated, without parent; its root's first linkable.
    ILinkable* InstantiateLinkable(const std::string& prefab);

  private:
    engine::di::DiContainer* _container;
    IPrefabsBase& _prefabsBase;
};

}  // namespace doorzone

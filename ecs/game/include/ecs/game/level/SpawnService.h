#pragma once

#include <ecs/ILinkable.h>
#include <ecs/game/level/IPrefabsBase.h>
#include <ecs/game/level/ISpawnService.h>

#include <engine/di/DiContainer.h>
#include <engine/di/Injection.h>
#include <engine/ecs/Entity.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace doorzone {

// Instantiates an entity's template through the container, so the new object's behaviours are injected.
class SpawnService : public ISpawnService<engine::ecs::Entity, ILinkable> {
  public:
    using Interfaces = engine::di::Interfaces<ISpawnService<engine::ecs::Entity, ILinkable>>;
    using InjectCtor = engine::di::Ctor<engine::di::DiContainer*, IPrefabsBase&>;

    SpawnService(engine::di::DiContainer* container, IPrefabsBase& prefabsBase)
        : _container(container), _prefabsBase(prefabsBase) {}

    // The linkable of the entity's template (PrefabComponent), built where the entity's position and
    // rotation put it (the origin and no rotation without them), so its colliders join the physics world in
    // place rather than piling up at the origin. Throws std::invalid_argument
    // "[SpawnService] Can't instantiate entity with uid: <uid text>" without PrefabComponent.
    ILinkable* Spawn(engine::ecs::Entity entity) override;
    // Builds the engine template at `position` and `rotation`, without parent; its root's first linkable.
    ILinkable* InstantiateLinkable(const std::string& prefab, const glm::vec3& position = glm::vec3(0.0f),
                                   const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  private:
    engine::di::DiContainer* _container;
    IPrefabsBase& _prefabsBase;
};

}  // namespace doorzone

/*
 * Creates the scene object for an entity from its prefab name, position and rotation, and returns
 * the object's linkable view. It leaves the linking to the caller, InstantiateSystem.
 */
#include <ecs/game/level/SpawnService.h>

#include <ecs/Components.h>

#include <engine/core/GameObject.h>
#include <engine/ecs/World.h>

#include <stdexcept>

namespace doorzone {

ILinkable* SpawnService::Spawn(engine::ecs::Entity entity) {
    if (!entity.Has<PrefabComponent>()) {
        // Game entities are known by their uid; one without a uid is named by its handle.
        const std::string text = entity.Has<UIdComponent>() ? entity.Get<UIdComponent>().ToString()
                                                            : "Entity-" + std::to_string(entity.GetId()) +
                                                                  ":" + std::to_string(entity.GetGen());
        // Without a prefab name there is nothing to create, so this throws; an unknown name throws
        // from PrefabsBase::Get instead.
        throw std::invalid_argument("[SpawnService] Can't instantiate entity with uid: " + text);
    }
    const std::string& prefab = _prefabsBase.Get(entity.Get<PrefabComponent>().Value);
    const glm::vec3 position =
        entity.Has<PositionComponent>() ? entity.Get<PositionComponent>().Value : glm::vec3(0.0f);
    // The fallback is the identity rotation, as glm's constructor takes w first.
    const glm::quat rotation = entity.Has<RotationComponent>() ? entity.Get<RotationComponent>().Value
                                                               : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return InstantiateLinkable(prefab, position, rotation);
}

ILinkable* SpawnService::InstantiateLinkable(const std::string& prefab, const glm::vec3& position,
                                             const glm::quat& rotation) {
    engine::core::GameObject& root = _container->InstantiatePrefab(prefab, position, rotation, nullptr);
    // The object has already been created by now, so it exists whether or not a linkable is found
    // on it. InstantiateSystem checks the result for null.
    return root.GetComponent<ILinkable>();
}

}  // namespace doorzone

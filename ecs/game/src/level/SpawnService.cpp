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
        throw std::invalid_argument("[SpawnService] Can't instantiate entity with uid: " + text);
    }
    return InstantiateLinkable(_prefabsBase.Get(entity.Get<PrefabComponent>().Value));
}

ILinkable* SpawnService::InstantiateLinkable(const std::string& prefab) {
    engine::core::GameObject& root = _container->InstantiatePrefab(prefab, nullptr);
    return root.GetComponent<ILinkable>();
}

}  // namespace doorzone

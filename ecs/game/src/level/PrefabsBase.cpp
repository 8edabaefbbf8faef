/*
 * Finds a prefab's template by name, first match first, and throws when there is none. The
 * returned reference points into the prefabs list.
 */
#include <ecs/game/level/PrefabsBase.h>

#include <stdexcept>

namespace doorzone {

const std::string& PrefabsBase::Get(std::string_view prefabName) const {
    for (const Prefab& prefab : prefabs) {
        if (prefab.Name == prefabName) {
            return prefab.Template;
        }
    }
    throw std::out_of_range("[PrefabsBase] Can't find prefab with name: " + std::string(prefabName));
}

}  // namespace doorzone

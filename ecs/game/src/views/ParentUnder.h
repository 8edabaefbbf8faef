#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>

#include <string_view>

namespace doorzone {

// Moves `object` under the scene object named `parentName`, keeping its world pose. The parent is looked
// up once and remembered in `cache` (a level spawns thousands of objects under the same two parents, and a
// search walks the whole scene). A scene without that object is a content fault: logged, and the object
// stays where it is.
inline void ParentUnder(engine::core::GameObject& object, std::string_view parentName,
                        engine::core::Ref<engine::core::GameObject>& cache) {
    engine::core::GameObject* parent = cache.Get();
    if (parent == nullptr || parent->name() != parentName || !parent->activeInHierarchy()) {
        parent = engine::core::GameObject::Find(parentName);
        cache = parent;
    }
    if (parent == nullptr) {
        engine::core::Log().error("[{}] The scene has no object named {}", object.name(), parentName);
        return;
    }
    object.transform().SetParent(&parent->transform(), true);
}

}  // namespace doorzone

#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

#include <string_view>

namespace doorzone {

// Moves `object` under the scene object named `parentName`, keeping its world pose. A scene without that
// object is a content fault: logged, and the object stays where it is.
inline void ParentUnder(engine::core::GameObject& object, std::string_view parentName) {
    engine::core::GameObject* parent = engine::core::GameObject::Find(parentName);
    if (parent == nullptr) {
        engine::core::Log().error("[{}] The scene has no object named {}", object.name(), parentName);
        return;
    }
    object.transform().SetParent(&parent->transform(), true);
}

}  // namespace doorzone

/*
 * Keeps the enabled raycasters in the order they were enabled; EventSystem::RaycastAll copies the
 * list before asking each one for hits.
 */
#include <engine/ui/BaseRaycaster.h>

#include <algorithm>

namespace engine::ui {

namespace {

std::vector<BaseRaycaster*>& Registry() {
    static std::vector<BaseRaycaster*> raycasters;
    return raycasters;
}

}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::AllRaycasters() {
    return Registry();
}

void BaseRaycaster::OnEnable() {
    Registry().push_back(this);
}

void BaseRaycaster::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace engine::ui
